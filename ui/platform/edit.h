// SPDX-License-Identifier: MIT
// Edit-control objects: the window object of one edit control of a dialog, with a text length
// (room for the text and its terminator), get-data and set-data transfer, and a default message
// handling that a derived field may replace (the prefix field takes F1 there).
#pragma once

#include <string>
#include <string_view>

#include "ui/platform/dialog.h"
#include "ui/platform/message.h"

namespace bazvik::platform {

class EditControl;

class Edit : public WindowObject, public DialogChild {
 public:
  // Binds to control `id` of `parent`'s window when the parent is set up. `textLength` counts
  // the terminator: the control takes at most textLength - 1 characters.
  Edit(Dialog* parent, int id, int textLength);
  virtual ~Edit();
  Edit(const Edit&) = delete;
  Edit& operator=(const Edit&) = delete;

  int Id() const override { return id_; }
  int TextLength() const { return textLength_; }
  // The control the object is bound to; nullptr before set-up and after the window has gone.
  EditControl* Widget() const { return control_; }

  // The set-up step: sets the control's text limit to TextLength() - 1.
  void SetupWindow() override;
  // Whether the dialog may close; a plain edit always allows it.
  bool CanClose() override { return true; }
  // Default handling of the control's messages: the control's standard handling.
  virtual void DefWndProc(Message& message);

  // Get-data transfer: the control's current text, at most TextLength() - 1 characters
  // (Latin-1 bytes). Empty while no control is bound.
  std::string GetText() const;
  // Set-data transfer: replaces the control's text.
  void SetText(std::string_view text);

  // Called by the dialog when it binds its children: the object answers the messages of
  // `control`, an edit control (any other widget: unbinds).
  void BindControl(QWidget* control) override;

  // WindowObject: every message of the control without a response of its own reaches the
  // default handling; the control tells when it goes.
  void ReceiveMessage(Message& message) override { DefWndProc(message); }
  void BindWidget(QWidget* widget) override;

 private:
  Dialog* parent_;
  int id_;
  int textLength_;
  EditControl* control_ = nullptr;
};

}  // namespace bazvik::platform
