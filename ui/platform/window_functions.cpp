// SPDX-License-Identifier: MIT
#include "ui/platform/window_functions.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>

#include "ui/platform/dialog_window.h"
#include "ui/platform/display_field.h"
#include "ui/platform/latin1.h"
#include "ui/platform/platform_state.h"
#include "ui/platform/system_menu.h"
#include "ui/platform/window_classes.h"

namespace bazvik::platform {

namespace {

// Each timer lives as a direct child QTimer of its window, named after its identifier, so SetTimer
// and KillTimer can find it again by name. For example, id 7 gives "bazvik-timer-7". Because the
// lookup covers direct children only, the same id on two windows names two separate timers.
QString TimerName(int id) {
  return QStringLiteral("bazvik-timer-%1").arg(id);
}

}  // namespace

// Only a DialogWindow takes messages, and it fills message.result through Deliver; that value is
// what the caller gets back. Any other widget, and null, gives 0 without delivering anything.
std::intptr_t SendMessage(QWidget* window, MessageNumber number, std::uintptr_t wParam,
                          std::string_view text) {
  auto* dialog = qobject_cast<DialogWindow*>(window);
  if (dialog == nullptr) return 0;
  Message message{.number = number, .wParam = wParam, .text = text};
  dialog->Deliver(message);
  return message.result;
}

QWidget* GetDlgItem(QWidget* dialog, int id) {
  auto* window = qobject_cast<DialogWindow*>(dialog);
  return window == nullptr ? nullptr : window->Control(id);
}

std::intptr_t SendDlgItemMessage(QWidget* dialog, int id, MessageNumber number,
                                 std::uintptr_t wParam, std::string_view text) {
  QWidget* control = GetDlgItem(dialog, id);
  // Only WM_SETTEXT is acted on. Any other message number gives 0, and the spy is not notified.
  if (control == nullptr || number != WM_SETTEXT) return 0;
  // The spy is notified before the text changes, so it sees the message while the control still
  // shows its old text.
  NotifyMessageSpy(control, Message{.number = number, .wParam = wParam, .text = text});
  SetControlText(control, text);
  return 1;
}

void SetControlText(QWidget* control, std::string_view text) {
  if (control == nullptr) return;
  // A control without the style property reads as 0. Buttons below ignore the style and always
  // pass 0.
  const StyleBits style = control->property(kControlStyleProperty).toUInt();
  // The casts are tried in order, and the first kind that matches wins. An edit takes the bytes as
  // plain Latin-1, while display fields and labels go through StaticDisplayText with the control's
  // style.
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(Latin1(text));
  } else if (auto* field = qobject_cast<DisplayField*>(control)) {
    field->ShowText(StaticDisplayText(text, style));
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(StaticDisplayText(text, style));
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(StaticDisplayText(text, 0));
  } else {
    // Any other widget keeps the text as its window title, which ControlText reads back in its
    // last branch.
    control->setWindowTitle(Latin1(text));
  }
}

// For a null control the QString stays empty, so the result is Latin1Bytes of an empty text.
std::string ControlText(const QWidget* control) {
  QString text;
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) {
    text = edit->text();
  } else if (auto* label = qobject_cast<const QLabel*>(control)) {
    text = label->text();
  } else if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
    text = button->text();
  } else if (control != nullptr) {
    text = control->windowTitle();
  }
  return Latin1Bytes(text);
}

bool SetDlgItemName(QWidget* dialog, int id, std::string_view name) {
  QWidget* control = GetDlgItem(dialog, id);
  if (control == nullptr) return false;
  control->setAccessibleName(Latin1(name));
  return true;
}

void EnableWindow(QWidget* window, bool enable) {
  if (window != nullptr) window->setEnabled(enable);
}

void PostQuitMessage(int exitCode) {
  // The call is queued, so exit runs once the event loop next handles events, after the current
  // handler has returned to it, not in the middle of the caller.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); },
      Qt::QueuedConnection);
}

int SetTimer(QWidget* window, int id, int periodMs) {
  // A null window or a period of 0 or less gives 0 and leaves any existing timer as it is.
  if (window == nullptr || periodMs <= 0) return 0;
  auto* timer = window->findChild<QTimer*>(TimerName(id), Qt::FindDirectChildrenOnly);
  // Only the first SetTimer for an id creates and connects the timer. A later call reuses it and
  // restarts it with the new period, so ticks are never delivered twice.
  if (timer == nullptr) {
    timer = new QTimer(window);
    timer->setObjectName(TimerName(id));
    // Each tick goes back through SendMessage as WM_TIMER with the id in wParam. The window it is
    // sent to must be a DialogWindow; for any other window the tick is dropped.
    QObject::connect(timer, &QTimer::timeout, window, [window, id] {
      SendMessage(window, WM_TIMER, static_cast<std::uintptr_t>(id));
    });
  }
  timer->start(periodMs);
  return id;
}

bool KillTimer(QWidget* window, int id) {
  if (window == nullptr) return false;
  auto* timer = window->findChild<QTimer*>(TimerName(id), Qt::FindDirectChildrenOnly);
  if (timer == nullptr) return false;
  timer->stop();
  // Deleting the child also drops its connection, so a later SetTimer with the same id builds a
  // fresh timer.
  delete timer;
  return true;
}

SystemMenu* GetSystemMenu(QWidget* window, bool revert) {
  auto* dialog = qobject_cast<DialogWindow*>(window);
  if (dialog == nullptr) return nullptr;
  SystemMenu& menu = dialog->SystemMenuModel();
  // With revert, the dialog's menu object is overwritten in place by one built from the dialog's
  // style, so the returned pointer still names the same object.
  if (revert) menu = SystemMenu(dialog->Style());
  return &menu;
}

bool ModifyMenu(SystemMenu* menu, std::uint32_t position, std::uint32_t flags, std::uint32_t newId,
                std::string_view text) {
  // A null menu gives false without calling anything.
  return menu != nullptr && menu->Modify(position, flags, newId, text);
}

bool AppendMenu(SystemMenu* menu, std::uint32_t flags, std::uint32_t newId, std::string_view text) {
  return menu != nullptr && menu->Append(flags, newId, text);
}

bool SetClassWord(QWidget* window, int index, const QIcon& icon) {
  auto* dialog = qobject_cast<DialogWindow*>(window);
  // Only GCW_HICON on a dialog window is acted on; the icon is stored under the dialog's class
  // name.
  if (dialog == nullptr || index != GCW_HICON) return false;
  SetClassIcon(dialog->ClassName(), icon);
  return true;
}

bool WinHelp(QWidget* requester, std::string_view helpFile, std::uint32_t command,
             std::string_view data) {
  const HelpRoutine& viewer = ThePlatformState().helpViewer;
  // An empty helpViewer counts as a request accepted: the result is true and nothing happens.
  return viewer ? viewer(requester, helpFile, command, data) : true;
}

}  // namespace bazvik::platform
