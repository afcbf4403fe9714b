// SPDX-License-Identifier: MIT
#include "ui/platform/dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "ui/platform/dialog_routines.h"
#include "ui/platform/dialog_window.h"
#include "ui/platform/latin1.h"

namespace bazvik::platform {

namespace {

// The innermost modal dialog shown over `window` (its parent, or a parent's parent, ...).
QDialog* ModalShownOver(QWidget* window) {
  QWidget* modal = QApplication::activeModalWidget();
  if (window == nullptr || modal == nullptr) return nullptr;
  for (QWidget* owner = modal->parentWidget(); owner != nullptr; owner = owner->parentWidget()) {
    if (owner == window) return qobject_cast<QDialog*>(modal);
  }
  return nullptr;
}

}  // namespace

Dialog::Dialog(Dialog* parent, std::string templateName)
    : parent_(parent), templateName_(std::move(templateName)) {}

Dialog::~Dialog() {
  *alive_ = false;
  for (DialogChild* child : children_) child->BindControl(nullptr);
  if (auto* window = qobject_cast<DialogWindow*>(window_)) {
    window->BindObject(nullptr);
    window_ = nullptr;
    delete window;
  }
}

Result<QWidget*> Dialog::Create() {
  modal_ = false;
  shutDown_ = false;
  QWidget* parentWindow = parent_ != nullptr ? parent_->Widget() : nullptr;
  return LibraryRoutines().createDialog(templateName_, parentWindow, this);
}

int Dialog::Execute() {
  modal_ = true;
  shutDown_ = false;
  QWidget* parentWindow = parent_ != nullptr ? parent_->Widget() : ownerWindow_.data();
  return LibraryRoutines().dialogBox(templateName_, parentWindow, this);
}

void Dialog::Dispatch(Message& message) {
  if (shutDown_) return;
  if (message.number == WM_COMMAND) {
    const int controlId = ControlIdFromWord(static_cast<std::uint32_t>(message.wParam));
    if (const auto it = commandResponses_.find(controlId); it != commandResponses_.end()) {
      it->second(message);
    } else if (controlId == IDOK) {
      Ok(message);
    } else if (controlId == IDCANCEL) {
      Cancel(message);
    } else {
      DefWndProc(message);
    }
    return;
  }
  if (const auto it = messageResponses_.find(message.number); it != messageResponses_.end()) {
    it->second(message);
    return;
  }
  if (message.number == WM_INITDIALOG) {
    SetupWindow();
    message.result = 1;
    return;
  }
  DefWndProc(message);
}

void Dialog::SetupWindow() {
  auto* window = qobject_cast<DialogWindow*>(window_);
  for (DialogChild* child : children_) {
    child->BindControl(window == nullptr ? nullptr : window->Control(child->Id()));
    child->SetupWindow();
  }
}

void Dialog::Ok(Message& /*message*/) {
  if (modal_ && CanClose()) EndDialog(IDOK);
}

void Dialog::Cancel(Message& /*message*/) {
  if (modal_) EndDialog(IDCANCEL);
}

bool Dialog::CanClose() {
  return std::all_of(children_.begin(), children_.end(),
                     [](DialogChild* child) { return child->CanClose(); });
}

void Dialog::DefWndProc(Message& message) {
  if (window_ == nullptr) return;
  switch (message.number) {
    case WM_CLOSE:
      CloseWindow();
      break;
    case WM_SETTEXT:
      window_->setWindowTitle(Latin1(message.text));
      message.result = 1;
      break;
    case WM_SYSCOMMAND:
      switch (message.wParam) {
        case SC_CLOSE: {
          Message close{.number = WM_CLOSE};
          Dispatch(close);
          break;
        }
        case SC_MINIMIZE:
          window_->showMinimized();
          break;
        case SC_RESTORE:
          window_->showNormal();
          break;
        case SC_MOVE:
          // The desktop moves the window: by the mouse where it supports it, else nothing.
          if (QWindow* handle = window_->windowHandle()) handle->startSystemMove();
          break;
        default:
          break;  // Size and Maximize: the dialogs have no sizing frame
      }
      break;
    default:
      break;
  }
}

void Dialog::CloseWindow() {
  if (modal_) {
    Message cancel{.number = WM_COMMAND, .wParam = IDCANCEL};
    Cancel(cancel);
  } else if (CanClose()) {
    ShutDownWindow();
  }
}

void Dialog::ShutDownWindow() {
  if (modal_) {
    EndDialog(IDCANCEL);
    return;
  }
  if (shutDown_) return;
  shutDown_ = true;
  if (window_ != nullptr) window_->hide();
  QueueDisposal();
}

void Dialog::QueueDisposal() {
  std::weak_ptr<bool> alive = alive_;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [this, alive] {
        if (alive.expired()) return;
        // A close from outside (a termination signal) can reach a window whose modal dialog
        // or message box still runs. That run is cancelled first, innermost box first, and the
        // window goes once the runs have returned: destroying it under a running dialog would
        // pull the dialog's window and parent away from beneath its loop.
        if (ModalRunsOver(window_) > 0 || ModalShownOver(window_) != nullptr) {
          if (QDialog* modal = ModalShownOver(window_)) modal->done(IDCANCEL);
          QueueDisposal();
          return;
        }
        // The same for the window's system menu, which is shown on the stack of the window.
        if (auto* window = qobject_cast<DialogWindow*>(window_);
            window != nullptr && window->SystemMenuOpen()) {
          window->CloseSystemMenu();
          QueueDisposal();
          return;
        }
        if (disposer_) {
          disposer_();
        } else {
          delete this;
        }
      },
      Qt::QueuedConnection);
}

void Dialog::EndDialog(int result) {
  if (auto* dialog = qobject_cast<QDialog*>(window_)) dialog->done(result);
}

void Dialog::RespondToMessage(MessageNumber number, Response response) {
  messageResponses_[number] = std::move(response);
}

void Dialog::RespondToCommand(int controlId, Response response) {
  commandResponses_[controlId] = std::move(response);
}

void Dialog::RemoveChild(DialogChild* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

int ExecuteModal(std::unique_ptr<Dialog> dialog) {
  if (!dialog) return -1;
  return dialog->Execute();
}

}  // namespace bazvik::platform
