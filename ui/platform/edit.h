// Edit-control objects: the window object of one edit control of a dialog, with a text length
// (room for the text and its terminator), get-data and set-data transfer, and a default message
// handling that a derived field may replace (the prefix field takes F1 there).
#pragma once

#include <string>
#include <string_view>

#include "ui/platform/message.h"

class Dialog;
class EditControl;

class Edit {
 public:
  // Binds to control `id` of `parent`'s window when the parent is set up. `textLength` counts
  // the terminator: the control takes at most textLength - 1 characters.
  Edit(Dialog* parent, int id, int textLength);
  virtual ~Edit();
  Edit(const Edit&) = delete;
  Edit& operator=(const Edit&) = delete;

  int Id() const { return id_; }
  int TextLength() const { return textLength_; }
  EditControl* HWindow() const { return control_; }

  // The set-up step: sets the control's text limit to TextLength() - 1.
  virtual void SetupWindow();
  // Whether the dialog may close; a plain edit always allows it.
  virtual bool CanClose() { return true; }
  // Default handling of the control's messages: the control's standard handling.
  virtual void DefWndProc(Message& message);

  // Get-data transfer: the control's current text, at most TextLength() - 1 characters
  // (Latin-1 bytes). Empty while no control is bound.
  std::string GetText() const;
  // Set-data transfer: replaces the control's text.
  void SetText(std::string_view text);

  // Called by the dialog when it binds its children and by the control when it goes away.
  void AttachControl(EditControl* control);
  void DetachControl() { control_ = nullptr; }

 private:
  Dialog* parent_;
  int id_;
  int textLength_;
  EditControl* control_ = nullptr;
};
