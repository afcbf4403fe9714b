// SPDX-License-Identifier: MIT
// The edit control: a one-line text field as the templates' "edit" class makes it. Its key
// presses go as WM_KEYDOWN to the object bound to it (the edit object's default handling, which
// may take them, as the prefix field takes F1) before the field's standard handling sees them.
// Without ES_AUTOHSCROLL it accepts only as many characters as fit its visible width.
#pragma once

#include <QLineEdit>

#include "ui/platform/message.h"

namespace bazvik::platform {

class EditControl : public QLineEdit {
  Q_OBJECT

 public:
  EditControl(StyleBits style, QWidget* parent);
  ~EditControl() override;

  // The object that answers this control's messages (nullptr: none); told when the control goes.
  void BindObject(WindowObject* object) { object_ = object; }

  // The standard handling of an edit control: key presses edit the text, WM_SETTEXT replaces it.
  void StandardHandling(Message& message);

  // True when `text` fits the visible width (always true with ES_AUTOHSCROLL).
  bool Fits(const QString& text) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  StyleBits style_;
  WindowObject* object_ = nullptr;
};

// The virtual key of a Qt key (VK_F1 for Qt::Key_F1, 'A' for Qt::Key_A, ...); 0 when none.
std::uint32_t VirtualKeyOf(int qtKey);

}  // namespace bazvik::platform
