// SPDX-License-Identifier: MIT
#include "ui/platform/window_classes.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <map>

#include "ui/platform/display_field.h"
#include "ui/platform/edit_control.h"
#include "ui/platform/field_labels.h"
#include "ui/platform/latin1.h"
#include "ui/platform/resources.h"

namespace bazvik::platform {

namespace {

// Lowercases byte by byte through unsigned char, so Latin-1 bytes above 127 are valid input to
// tolower. Every registry map is keyed by this form: "BorBtn" and "BORBTN" both become "borbtn".
std::string Key(std::string_view name) {
  std::string key(name);
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key;
}

QWidget* MakeStatic(const ControlTemplate& control, QWidget* dialog) {
  const StyleBits kind = control.style & SS_KIND_MASK;
  // A bordered text is a field that shows a result.
  QLabel* label = IsField(control) ? new DisplayField(dialog) : new QLabel(dialog);
  label->setTextFormat(Qt::PlainText);
  // For SS_ICON the control's text names an icon resource and is not shown. An unknown icon still
  // gets the fixed square, with an empty pixmap.
  if (kind == SS_ICON) {
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setProperty(kControlStyleProperty, control.style);
    const QIcon icon = LoadIcon(control.text);
    // The icon shows at its natural size, whatever the template's size says.
    label->setPixmap(icon.pixmap(kIconPixels, kIconPixels));
    label->setFixedSize(kIconPixels, kIconPixels);
    return label;
  }
  Qt::Alignment alignment = Qt::AlignTop;
  // SS_CENTER gives AlignHCenter, SS_RIGHT gives AlignRight, and every other kind gives AlignLeft,
  // always combined with AlignTop.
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
  // Style 0 is passed, so ampersands in button texts always mark a mnemonic.
  auto* button = new QPushButton(StaticDisplayText(control.text, 0), dialog);
  // Without auto-default, a button with focus does not become the default button that Enter
  // presses.
  button->setAutoDefault(false);
  return button;
}

QWidget* MakeEdit(const ControlTemplate& control, QWidget* dialog) {
  return new EditControl(control.style, dialog);
}

// The platform's own control classes.
ControlFactory BuiltInControlClass(const std::string& key) {
  if (key == "static") return MakeStatic;
  if (key == "button") return MakeButton;
  if (key == "edit") return MakeEdit;
  return nullptr;
}

ControlFactory ControlClass(std::string_view name) {
  const std::string key = Key(name);
  const std::map<std::string, ControlFactory>& registered = ThePlatformState().controlClasses;
  const auto it = registered.find(key);
  // Registered classes are looked up first, so registering "static", "button" or "edit" replaces
  // the built-in class of that name.
  return it != registered.end() ? it->second : BuiltInControlClass(key);
}

}  // namespace

void RegisterControlClass(std::string_view name, ControlFactory factory) {
  ThePlatformState().controlClasses[Key(name)] = std::move(factory);
}

void RegisterDialogClass(std::string_view name, DialogLook look) {
  ThePlatformState().dialogLooks[Key(name)] = std::move(look);
}

bool IsControlClassRegistered(std::string_view name) {
  return ControlClass(name) != nullptr;
}

bool IsDialogClassRegistered(std::string_view name) {
  // The platform's own dialog class has no name and no look of its own.
  return name.empty() || ThePlatformState().dialogLooks.count(Key(name)) != 0;
}

QWidget* CreateControl(const ControlTemplate& control, QWidget* dialog) {
  const ControlFactory factory = ControlClass(control.className);
  if (!factory) return nullptr;
  // A factory may return nullptr; the null result is passed on and no properties are set.
  QWidget* widget = factory(control, dialog);
  if (widget == nullptr) return nullptr;
  // The properties are set here, after the factory has run, so every template control has them
  // whichever factory made it; the class is kept as written, not lowercased.
  widget->setProperty(kControlIdProperty, control.id);
  widget->setProperty(kControlStyleProperty, control.style);
  widget->setProperty(kControlClassProperty, Latin1(control.className));
  return widget;
}

bool ApplyDialogClass(std::string_view name, QWidget* dialog) {
  if (!IsDialogClassRegistered(name)) return false;
  const std::string key = Key(name);
  const PlatformState& state = ThePlatformState();
  // A registered class with an empty look changes nothing here, and the class icon is applied only
  // when one has been set and is not null.
  if (const auto look = state.dialogLooks.find(key);
      look != state.dialogLooks.end() && look->second)
    look->second(dialog);
  if (const auto icon = state.classIcons.find(key);
      icon != state.classIcons.end() && !icon->second.isNull()) {
    dialog->setWindowIcon(icon->second);
  }
  // The lowercased key is recorded; DialogClassOf returns it and SetClassIcon compares against it.
  // The nameless class records an empty string.
  dialog->setProperty(kDialogClassProperty, Latin1(key));
  return true;
}

std::string DialogClassOf(const QWidget* dialog) {
  const QVariant name = dialog == nullptr ? QVariant() : dialog->property(kDialogClassProperty);
  // A widget without the property also gives an empty string, the same as the platform's own
  // nameless class.
  return name.isValid() ? Latin1Bytes(name.toString()) : std::string();
}

void SetClassIcon(std::string_view className, const QIcon& icon) {
  const std::string key = Key(className);
  ThePlatformState().classIcons[key] = icon;
  // Updates top-level windows already open; windows made later take the icon from classIcons in
  // ApplyDialogClass.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    // The validity check keeps windows that never had a dialog class from matching the empty key
    // through DialogClassOf's empty result.
    if (top->property(kDialogClassProperty).isValid() && DialogClassOf(top) == key)
      top->setWindowIcon(icon);
  }
}

QIcon ClassIcon(std::string_view className) {
  const std::map<std::string, QIcon>& icons = ThePlatformState().classIcons;
  const auto it = icons.find(Key(className));
  return it == icons.end() ? QIcon() : it->second;
}

QString StaticDisplayText(std::string_view text, StyleBits style) {
  std::string shown;
  shown.reserve(text.size());
  const bool prefixes = (style & SS_NOPREFIX) == 0;
  // For example, "&Save\r\nA&&B" shows "Save\nA&B": "\r\n" and a lone "\r" both become one line
  // break, a single ampersand is dropped, and a trailing one is dropped too. With SS_NOPREFIX
  // every ampersand is kept, and carriage returns are still converted.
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
  // The collected bytes are taken as Latin-1, one character for each byte.
  return Latin1(shown);
}

}  // namespace bazvik::platform
