// SPDX-License-Identifier: MIT
#include "ui/platform/dialog_window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <QShortcut>
#include <algorithm>
#include <optional>
#include <vector>

#include "ui/platform/field_labels.h"
#include "ui/platform/latin1.h"
#include "ui/platform/platform_state.h"
#include "ui/platform/resources.h"
#include "ui/platform/window_classes.h"

namespace bazvik::platform {

namespace {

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

// The accessible name that a label's text gives its field: the text as the label shows it, on
// one line, without the colon that ends it ("&Prefix:" gives "Prefix").
QString NameFromLabel(const ControlTemplate& label) {
  QString name = StaticDisplayText(label.text, label.style).simplified();
  while (name.endsWith(QLatin1Char(':'))) name = name.chopped(1).trimmed();
  return name;
}

// Names each field after its label, for assistive technology, and makes the label its buddy, so
// that the label relation is known too. A shown ampersand would turn into Qt's mnemonic once the
// label has a buddy; such a label only names its field.
void NameFieldsAfterLabels(const DialogTemplate& dialogTemplate,
                           const std::vector<QWidget*>& widgets) {
  const std::vector<std::optional<std::size_t>> labels = FieldLabels(dialogTemplate);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (!labels[i] || widgets[i] == nullptr) continue;
    widgets[i]->setAccessibleName(NameFromLabel(dialogTemplate.controls[*labels[i]]));
    auto* label = qobject_cast<QLabel*>(widgets[*labels[i]]);
    if (label != nullptr && !label->text().contains(QLatin1Char('&'))) label->setBuddy(widgets[i]);
  }
}

}  // namespace

DialogWindow::DialogWindow(const DialogTemplate& dialogTemplate, QWidget* parent,
                           WindowObject* object)
    : QDialog(parent, FlagsFor(dialogTemplate.style, parent != nullptr)),
      object_(object),
      templateName_(dialogTemplate.name),
      className_(dialogTemplate.className),
      style_(dialogTemplate.style) {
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

  std::vector<QWidget*> widgets;  // by template index
  for (const ControlTemplate& control : dialogTemplate.controls) {
    QWidget* widget = CreateControl(control, this);
    widgets.push_back(widget);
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
      connect(button, &QAbstractButton::clicked, this,
              [this, id] { SendCommand(WordFromControlId(id), WM_COMMAND); });
    }
  }
  NameFieldsAfterLabels(dialogTemplate, widgets);

  // The keys of the system menu, wherever the focus is in the window: Alt+Space (where the desktop
  // does not take it), Shift+F10 and the Menu key open it; Alt+F4 chooses its Close item, for
  // desktops that leave that key to the window.
  for (const QKeySequence& keys :
       {QKeySequence(Qt::ALT | Qt::Key_Space), QKeySequence(Qt::SHIFT | Qt::Key_F10),
        QKeySequence(Qt::Key_Menu)}) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this,
            &DialogWindow::ShowSystemMenuFromKeyboard);
  }
  connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this), &QShortcut::activated, this,
          [this] { SendCommand(SC_CLOSE, WM_SYSCOMMAND); });
}

DialogWindow::~DialogWindow() {
  if (object_ != nullptr) object_->BindWidget(nullptr);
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
  if (object_ != nullptr) object_->ReceiveMessage(message);
}

void DialogWindow::SendCommand(std::uint32_t command, MessageNumber number) {
  Message message{.number = number, .wParam = command};
  Deliver(message);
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
    // "Ma&p\tF2": the text before the tab is the item's, the key after it its shortcut, so
    // that assistive technology reads the name and the key apart. Qt draws the shortcut where
    // the tab put the key's text; a key text Qt would write differently stays in the item's text.
    const QString text = Latin1(item.text);
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    const QKeySequence keys =
        tab < 0 ? QKeySequence()
                : QKeySequence::fromString(text.mid(tab + 1), QKeySequence::PortableText);
    const bool asShortcut =
        !keys.isEmpty() && keys.toString(QKeySequence::NativeText) == text.mid(tab + 1);
    QAction* action = menu.addAction(asShortcut ? text.left(tab) : text);
    // While the menu is open, the key chooses its item, as it does in the window.
    if (asShortcut) action->setShortcut(keys);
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
          this, [this, id] { SendCommand(id, WM_SYSCOMMAND); }, Qt::QueuedConnection);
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
  SendCommand(SC_CLOSE, WM_SYSCOMMAND);
}

void DialogWindow::reject() {
  SendCommand(IDCANCEL, WM_COMMAND);
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
  ShowSystemMenu(event->globalPos());
  event->accept();
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      std::uint32_t command = IDOK;
      if (auto* button = qobject_cast<QAbstractButton*>(focusWidget());
          button != nullptr && button->property(kControlIdProperty).isValid()) {
        command = WordFromControlId(button->property(kControlIdProperty).toInt());
      }
      SendCommand(command, WM_COMMAND);
      return;
    }
    case Qt::Key_Escape:
      // With or without Shift, Ctrl or Alt, as the classic dialog manager takes it.
      reject();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

DialogBaseUnits BaseUnitsForTemplate(const QFont& font, const DialogTemplate& dialogTemplate) {
  DialogBaseUnits base = BaseUnitsOf(font);
  const QFontMetrics metrics(font);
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

Result<DialogWindow*> BuildDialogWindow(const std::string& templateName, QWidget* parent,
                                        WindowObject* object) {
  const Result<DialogTemplate> dialogTemplate = LoadDialogTemplate(templateName);
  if (!dialogTemplate) return dialogTemplate.error();
  if (!IsDialogClassRegistered(dialogTemplate->className)) {
    return Error{"the window class " + dialogTemplate->className + " of dialog " + templateName +
                 " is not registered"};
  }
  for (const ControlTemplate& control : dialogTemplate->controls) {
    if (!IsControlClassRegistered(control.className)) {
      return Error{"the control class " + control.className + " of dialog " + templateName +
                   " is not registered"};
    }
  }
  auto* window = new DialogWindow(*dialogTemplate, parent, object);
  ApplyDialogClass(dialogTemplate->className, window);
  if (object != nullptr) object->BindWidget(window);
  Message init{.number = WM_INITDIALOG};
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

}  // namespace bazvik::platform
