/*
 * Catches key presses application-wide, before the focused control sees them, and turns them into
 * dialog actions for any enabled DialogWindow. The filter is a child of the application object,
 * and Handle consumes the keys it maps: focus moves for Tab, WM_COMMAND for Enter and Escape, the
 * system menu, and SC_CLOSE.
 */
#include "ui/platform/dialog_keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

#include "ui/platform/dialog_window.h"
#include "ui/platform/window_classes.h"

namespace {

class DialogKeyboard : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning false leaves every other event to normal delivery.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    auto* dialog = qobject_cast<DialogWindow*>(widget->window());
    // A dialog disabled under a modal run over it gets no handling here.
    if (dialog == nullptr || !dialog->isEnabled()) return false;
    return Handle(dialog, widget, static_cast<QKeyEvent*>(event));
  }

 private:
  static bool Handle(DialogWindow* dialog, QWidget* focus, QKeyEvent* key) {
    // Other bits, such as the keypad flag, are dropped so that the exact comparisons below still
    // match.
    const Qt::KeyboardModifiers modifiers =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (key->key()) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
        // Ctrl+Tab and Alt+Tab are left to the control or the desktop.
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) return false;
        // Shift+Tab arrives as Key_Backtab or as Tab with Shift; either moves backwards.
        dialog->MoveFocus(key->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter: {
        int id = IDOK;
        if (auto* button = qobject_cast<QAbstractButton*>(focus);
            button != nullptr && button->property(kControlIdProperty).isValid()) {
          id = button->property(kControlIdProperty).toInt();
        }
        // Only the low word of the identifier goes in wParam, e.g. -1 becomes 0xFFFF.
        SendMessage(dialog, WM_COMMAND, static_cast<std::uintptr_t>(id & 0xFFFF));
        return true;
      }
      case Qt::Key_Escape:
        SendMessage(dialog, WM_COMMAND, IDCANCEL);
        return true;
      case Qt::Key_Space:
        if (modifiers != Qt::AltModifier) return false;
        dialog->ShowSystemMenuFromKeyboard();
        return true;
      case Qt::Key_F10:
        if (modifiers != Qt::ShiftModifier) return false;
        dialog->ShowSystemMenuFromKeyboard();
        return true;
      case Qt::Key_F4:
        // The Close item's shortcut, for desktops that leave it to the window.
        if (modifiers != Qt::AltModifier) return false;
        SendMessage(dialog, WM_SYSCOMMAND, SC_CLOSE);
        return true;
      // The Menu key opens the menu whatever modifiers are held.
      case Qt::Key_Menu:
        dialog->ShowSystemMenuFromKeyboard();
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

void InstallDialogKeyboard() {
  // The static pointer makes repeated calls do nothing; a call made before the application exists
  // installs nothing.
  static DialogKeyboard* installed = nullptr;
  if (installed != nullptr || QApplication::instance() == nullptr) return;
  installed = new DialogKeyboard(QApplication::instance());
  QApplication::instance()->installEventFilter(installed);
}
