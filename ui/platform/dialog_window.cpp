#include "ui/platform/dialog_window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QMetaObject>
#include <algorithm>

#include "ui/platform/dialog.h"
#include "ui/platform/dialog_keyboard.h"
#include "ui/platform/resources.h"
#include "ui/platform/system_menu.h"
#include "ui/platform/window_classes.h"

namespace {

std::function<void(QWidget*, const Message&)>& Spy() {
  static std::function<void(QWidget*, const Message&)> spy;
  return spy;
}

std::string& LastError() {
  static std::string error;
  return error;
}

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

Qt::WindowFlags FlagsFor(StyleBits style, bool hasParent) {
  Qt::WindowFlags flags = ((style & WS_POPUP) != 0 && hasParent) ? Qt::Dialog : Qt::Window;
  flags |= Qt::CustomizeWindowHint;
  if ((style & WS_CAPTION) == WS_CAPTION) flags |= Qt::WindowTitleHint;
  if ((style & WS_SYSMENU) != 0) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  // On a top window these bits are the minimize and maximize boxes.
  if ((style & WS_MINIMIZEBOX) != 0) flags |= Qt::WindowMinimizeButtonHint;
  if ((style & WS_MAXIMIZEBOX) != 0) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

}  // namespace

DialogWindow::DialogWindow(const DialogTemplate& dialogTemplate, QWidget* parent, Dialog* procedure)
    : QDialog(parent, FlagsFor(dialogTemplate.style, parent != nullptr)),
      procedure_(procedure),
      templateName_(dialogTemplate.name),
      className_(dialogTemplate.className),
      style_(dialogTemplate.style) {
  InstallDialogKeyboard();
  setModal(false);
  QFont font = SystemDialogFont();
  if (dialogTemplate.fontPointSize > 0) {
    font = QFont(Latin1(dialogTemplate.fontName), dialogTemplate.fontPointSize);
  }
  setFont(font);
  baseUnits_ = BaseUnitsForTemplate(font, dialogTemplate);
  setWindowTitle(Latin1(dialogTemplate.caption));

  // The template gives the client area; a top window's position counts from the screen, a
  // popup's from its parent's client area.
  const QRect area = DialogUnitsToPixels(baseUnits_, dialogTemplate.x, dialogTemplate.y,
                                         dialogTemplate.cx, dialogTemplate.cy);
  if ((dialogTemplate.style & WS_THICKFRAME) != 0) {
    resize(area.size());
  } else {
    setFixedSize(area.size());
  }
  QPoint origin = area.topLeft();
  if (parent != nullptr) origin += parent->window()->geometry().topLeft();
  move(origin);

  for (const ControlTemplate& control : dialogTemplate.controls) {
    QWidget* widget = CreateControl(control, this);
    if (widget == nullptr) continue;  // BuildDialogWindow has checked every class
    const QRect place =
        DialogUnitsToPixels(baseUnits_, control.x, control.y, control.cx, control.cy);
    const bool fixedSize = widget->minimumSize() == widget->maximumSize();
    if (fixedSize) {
      widget->move(place.topLeft());  // icons keep their natural size
    } else {
      widget->setGeometry(place);
    }
    // The first control of a template lies on top of those after it.
    widget->lower();
    if ((control.style & WS_VISIBLE) == 0) widget->hide();
    if ((control.style & WS_DISABLED) != 0) widget->setEnabled(false);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      const int id = control.id;
      connect(button, &QAbstractButton::clicked, this, [this, id] {
        Message command{WM_COMMAND, static_cast<std::uintptr_t>(id), 0, 0, nullptr};
        Deliver(command);
      });
    }
  }
}

DialogWindow::~DialogWindow() {
  if (procedure_ != nullptr) procedure_->AttachWindow(nullptr);
}

QWidget* DialogWindow::Control(int id) const {
  for (QObject* child : children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget != nullptr && widget->property(kControlIdProperty).isValid() &&
        widget->property(kControlIdProperty).toInt() == id) {
      return widget;
    }
  }
  return nullptr;
}

void DialogWindow::Deliver(Message& message) {
  NotifyMessageSpy(this, message);
  if (procedure_ != nullptr) procedure_->Dispatch(message);
}

SystemMenu& DialogWindow::SystemMenuModel() {
  if (!systemMenu_) systemMenu_ = std::make_unique<SystemMenu>(style_);
  return *systemMenu_;
}

void DialogWindow::ShowSystemMenu(const QPoint& globalPosition) {
  if ((style_ & WS_SYSMENU) == 0 || !isEnabled()) return;
  QMenu menu(this);
  for (const SystemMenu::Item& item : SystemMenuModel().Items()) {
    if ((item.flags & MF_SEPARATOR) != 0) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(QString::fromLatin1(item.text));
    bool enabled = (item.flags & (MF_GRAYED | MF_DISABLED)) == 0;
    if (item.id == SC_RESTORE) enabled = isMinimized() || isMaximized();
    action->setEnabled(enabled);
    if ((item.flags & MF_CHECKED) != 0) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    const std::uint32_t id = item.id;
    connect(action, &QAction::triggered, this, [this, id] {
      // After the menu has closed, as the platform posts the command.
      QMetaObject::invokeMethod(
          this, [this, id] { SendMessage(this, WM_SYSCOMMAND, id); }, Qt::QueuedConnection);
    });
  }
  openMenu_ = &menu;
  menu.exec(globalPosition);
  openMenu_ = nullptr;
}

void DialogWindow::CloseSystemMenu() {
  if (!openMenu_.isNull()) openMenu_->close();
}

void DialogWindow::ShowSystemMenuFromKeyboard() {
  ShowSystemMenu(mapToGlobal(QPoint(0, 0)));
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  // The title bar's close button is the system menu's Close: the window decides.
  event->ignore();
  SendMessage(this, WM_SYSCOMMAND, SC_CLOSE);
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
  ShowSystemMenu(event->globalPos());
  event->accept();
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  // Dialog keys are taken before they get here (dialog_keyboard.h); nothing else is ours.
  QWidget::keyPressEvent(event);
}

DialogBaseUnits BaseUnitsForTemplate(const QFont& font, const DialogTemplate& dialogTemplate) {
  DialogBaseUnits base = BaseUnitsOf(font);
  const QFontMetrics metrics(font);
  constexpr int kHorizontalUnitsPerCharacter = 4;
  for (const ControlTemplate& control : dialogTemplate.controls) {
    const bool isStatic = QString::fromStdString(control.className)
                                  .compare(QStringLiteral("static"), Qt::CaseInsensitive) == 0 ||
                          QString::fromStdString(control.className)
                                  .compare(QStringLiteral("BorStatic"), Qt::CaseInsensitive) == 0;
    if (!isStatic || (control.style & SS_KIND_MASK) == SS_ICON || control.cx <= 0) continue;
    for (const QString& line :
         StaticDisplayText(control.text, control.style).split(QLatin1Char('\n'))) {
      // A bordered field keeps a pixel of room on each side of its text.
      const int border = (control.style & WS_BORDER) != 0 ? 2 : 0;
      const int needed = metrics.horizontalAdvance(line) + border;
      const int width = (needed * kHorizontalUnitsPerCharacter + control.cx - 1) / control.cx;
      base.width = std::max(base.width, width);
    }
  }
  return base;
}

DialogWindow* BuildDialogWindow(const std::string& templateName, QWidget* parent,
                                Dialog* procedure) {
  std::string error;
  const std::optional<DialogTemplate> dialogTemplate = LoadDialogTemplate(templateName, &error);
  if (!dialogTemplate) {
    SetLastDialogError(error);
    return nullptr;
  }
  if (!IsDialogClassRegistered(dialogTemplate->className)) {
    SetLastDialogError("the window class " + dialogTemplate->className + " of dialog " +
                       templateName + " is not registered");
    return nullptr;
  }
  for (const ControlTemplate& control : dialogTemplate->controls) {
    if (!IsControlClassRegistered(control.className)) {
      SetLastDialogError("the control class " + control.className + " of dialog " + templateName +
                         " is not registered");
      return nullptr;
    }
  }
  auto* window = new DialogWindow(*dialogTemplate, parent, procedure);
  ApplyDialogClass(dialogTemplate->className, window);
  if (procedure != nullptr) procedure->AttachWindow(window);
  Message init{WM_INITDIALOG, 0, 0, 0, nullptr};
  window->Deliver(init);
  // As the platform does after WM_INITDIALOG: the focus goes to the first tab stop.
  for (const ControlTemplate& control : dialogTemplate->controls) {
    if ((control.style & WS_TABSTOP) != 0) {
      if (QWidget* first = window->Control(control.id)) first->setFocus(Qt::OtherFocusReason);
      break;
    }
  }
  return window;
}

void SetMessageSpy(std::function<void(QWidget*, const Message&)> spy) {
  Spy() = std::move(spy);
}

void NotifyMessageSpy(QWidget* window, const Message& message) {
  if (Spy()) Spy()(window, message);
}

const std::string& LastDialogError() {
  return LastError();
}
void SetLastDialogError(std::string error) {
  LastError() = std::move(error);
}

std::intptr_t SendMessage(QWidget* window, MessageNumber number, std::uintptr_t wParam,
                          std::intptr_t lParam) {
  auto* dialog = qobject_cast<DialogWindow*>(window);
  if (dialog == nullptr) return 0;
  Message message{number, wParam, lParam, 0, nullptr};
  dialog->Deliver(message);
  return message.result;
}

QWidget* GetDlgItem(QWidget* dialog, int id) {
  auto* window = qobject_cast<DialogWindow*>(dialog);
  return window == nullptr ? nullptr : window->Control(id);
}

std::intptr_t SendDlgItemMessage(QWidget* dialog, int id, MessageNumber number,
                                 std::uintptr_t wParam, std::intptr_t lParam) {
  QWidget* control = GetDlgItem(dialog, id);
  if (control == nullptr || number != WM_SETTEXT) return 0;
  NotifyMessageSpy(control, Message{number, wParam, lParam, 0, nullptr});
  SetControlText(control, lParam == 0 ? "" : reinterpret_cast<const char*>(lParam));
  return 1;
}

void EnableWindow(QWidget* window, bool enable) {
  if (window != nullptr) window->setEnabled(enable);
}

void PostQuitMessage(int exitCode) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); },
      Qt::QueuedConnection);
}
