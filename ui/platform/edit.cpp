// SPDX-License-Identifier: MIT
#include "ui/platform/edit.h"

#include "ui/platform/edit_control.h"
#include "ui/platform/latin1.h"

namespace bazvik::platform {

// With a parent, the object joins its children at once, so the dialog can bind it to control `id`
// later; a null parent leaves it unregistered.
Edit::Edit(Dialog* parent, int id, int textLength)
    : parent_(parent), id_(id), textLength_(textLength) {
  if (parent_ != nullptr) parent_->AddChild(this);
}

Edit::~Edit() {
  // Unbinding first keeps a control that is still alive from forwarding messages to this destroyed
  // object, or announcing its own end to it.
  if (control_ != nullptr) control_->BindObject(nullptr);
  if (parent_ != nullptr) parent_->RemoveChild(this);
}

void Edit::BindControl(QWidget* control) {
  if (control_ != nullptr) control_->BindObject(nullptr);
  control_ = qobject_cast<EditControl*>(control);
  if (control_ != nullptr) control_->BindObject(this);
}

void Edit::BindWidget(QWidget* widget) {
  // Called by the control itself (nullptr when it goes), so this only records the control and
  // never calls back.
  control_ = qobject_cast<EditControl*>(widget);
}

void Edit::SetupWindow() {
  // Room for textLength_ - 1 characters, since the terminator's place is not text: 11 gives 10,
  // and 1 or less gives 0.
  if (control_ != nullptr) control_->setMaxLength(textLength_ > 1 ? textLength_ - 1 : 0);
}

void Edit::DefWndProc(Message& message) {
  if (control_ != nullptr) control_->StandardHandling(message);
}

std::string Edit::GetText() const {
  if (control_ == nullptr || textLength_ < 1) return {};
  std::string text = Latin1Bytes(control_->text());
  if (text.size() > static_cast<std::size_t>(textLength_ - 1))
    text.resize(static_cast<std::size_t>(textLength_ - 1));
  return text;
}

void Edit::SetText(std::string_view text) {
  if (control_ != nullptr) control_->setText(Latin1(text));
}

}  // namespace bazvik::platform
