#include "ui/platform/window_classes.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <map>

#include "ui/platform/dialog_window.h"
#include "ui/platform/edit_control.h"
#include "ui/platform/resources.h"

namespace {

std::string Key(std::string_view name) {
  std::string key(name);
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key;
}

struct DialogClass {
  DialogLook look;
  QIcon icon;
};

std::map<std::string, ControlFactory>& ControlClasses();
std::map<std::string, DialogClass>& DialogClasses();

QWidget* MakeStatic(const ControlTemplate& control, QWidget* dialog) {
  auto* label = new QLabel(dialog);
  label->setTextFormat(Qt::PlainText);
  const StyleBits kind = control.style & SS_KIND_MASK;
  if (kind == SS_ICON) {
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setProperty(kControlStyleProperty, control.style);
    const QIcon icon = LoadIcon(control.text);
    // The icon shows at its natural size (32 pixels), whatever the template's size says.
    constexpr int kIconPixels = 32;
    label->setPixmap(icon.pixmap(kIconPixels, kIconPixels));
    label->setFixedSize(kIconPixels, kIconPixels);
    return label;
  }
  Qt::Alignment alignment = Qt::AlignTop;
  alignment |= kind == SS_CENTER  ? Qt::AlignHCenter
               : kind == SS_RIGHT ? Qt::AlignRight
                                  : Qt::AlignLeft;
  label->setAlignment(alignment);
  if (control.style & WS_BORDER) {
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setIndent(2);
    label->setProperty("bazvikBordered", true);  // for the custom-control look
  }
  label->setText(StaticDisplayText(control.text, control.style));
  return label;
}

QWidget* MakeButton(const ControlTemplate& control, QWidget* dialog) {
  auto* button = new QPushButton(StaticDisplayText(control.text, 0), dialog);
  button->setAutoDefault(false);
  return button;
}

QWidget* MakeEdit(const ControlTemplate& control, QWidget* dialog) {
  return new EditControl(control.style, dialog);
}

std::map<std::string, ControlFactory>& ControlClasses() {
  static std::map<std::string, ControlFactory> classes = {
      {"static", MakeStatic}, {"button", MakeButton}, {"edit", MakeEdit}};
  return classes;
}

std::map<std::string, DialogClass>& DialogClasses() {
  // The platform's own dialog class has no name and no look of its own.
  static std::map<std::string, DialogClass> classes = {{"", DialogClass{[](QWidget*) {}, {}}}};
  return classes;
}

}  // namespace

void RegisterControlClass(std::string_view name, ControlFactory factory) {
  ControlClasses()[Key(name)] = std::move(factory);
}

void RegisterDialogClass(std::string_view name, DialogLook look) {
  DialogClasses()[Key(name)].look = std::move(look);
}

bool IsControlClassRegistered(std::string_view name) {
  return ControlClasses().count(Key(name)) != 0;
}

bool IsDialogClassRegistered(std::string_view name) {
  return DialogClasses().count(Key(name)) != 0;
}

QWidget* CreateControl(const ControlTemplate& control, QWidget* dialog) {
  const auto it = ControlClasses().find(Key(control.className));
  if (it == ControlClasses().end()) return nullptr;
  QWidget* widget = it->second(control, dialog);
  if (widget == nullptr) return nullptr;
  widget->setProperty(kControlIdProperty, control.id);
  widget->setProperty(kControlStyleProperty, control.style);
  widget->setProperty(kControlClassProperty, QString::fromLatin1(control.className));
  return widget;
}

bool ApplyDialogClass(std::string_view name, QWidget* dialog) {
  const auto it = DialogClasses().find(Key(name));
  if (it == DialogClasses().end()) return false;
  if (it->second.look) it->second.look(dialog);
  if (!it->second.icon.isNull()) dialog->setWindowIcon(it->second.icon);
  return true;
}

void SetClassIcon(std::string_view className, const QIcon& icon) {
  DialogClasses()[Key(className)].icon = icon;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<DialogWindow*>(top);
    if (dialog != nullptr && Key(dialog->ClassName()) == Key(className)) {
      dialog->setWindowIcon(icon);
    }
  }
}

bool SetClassWord(QWidget* window, int index, const QIcon& icon) {
  auto* dialog = qobject_cast<DialogWindow*>(window);
  if (dialog == nullptr || index != GCW_HICON) return false;
  SetClassIcon(dialog->ClassName(), icon);
  return true;
}

QIcon ClassIcon(std::string_view className) {
  const auto it = DialogClasses().find(Key(className));
  return it == DialogClasses().end() ? QIcon() : it->second.icon;
}

QString StaticDisplayText(std::string_view text, StyleBits style) {
  std::string shown;
  shown.reserve(text.size());
  const bool prefixes = (style & SS_NOPREFIX) == 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      shown += '\n';
    } else if (c == '&' && prefixes) {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        shown += '&';
        ++i;
      }
    } else {
      shown += c;
    }
  }
  return QString::fromLatin1(shown.data(), static_cast<qsizetype>(shown.size()));
}

void SetControlText(QWidget* control, std::string_view text) {
  if (control == nullptr) return;
  const QString latin1 = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  const StyleBits style = control->property(kControlStyleProperty).toUInt();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(latin1);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(StaticDisplayText(text, style));
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(StaticDisplayText(text, 0));
  } else {
    control->setWindowTitle(latin1);
  }
}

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
  return text.toLatin1().toStdString();
}
