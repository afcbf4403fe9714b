// SPDX-License-Identifier: MIT
// Window classes: the registry that turns a class name of a dialog template ("edit", "static",
// "button", and whatever a custom-control library adds) into a Qt widget, and a dialog class
// name into the look and icon of dialog windows. Used by the dialog factory; the custom-control
// library registers its classes here when it is routed in.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "ui/platform/platform_state.h"
#include "ui/platform/resource_script.h"

class QIcon;
class QWidget;

namespace bazvik::platform {

// Names are compared without regard to case, as resource names are. The platform's own classes
// (the controls static, button and edit; the dialog class without a name) are always there.
void RegisterControlClass(std::string_view name, ControlFactory factory);
void RegisterDialogClass(std::string_view name, DialogLook look);
bool IsControlClassRegistered(std::string_view name);
bool IsDialogClassRegistered(std::string_view name);

// Makes the control, or nullptr when its class is not registered.
QWidget* CreateControl(const ControlTemplate& control, QWidget* dialog);
// Applies the class's look and icon and records the class on the window; false when the class
// is not registered. The empty name is the platform's own dialog class.
bool ApplyDialogClass(std::string_view name, QWidget* dialog);
// The dialog class a window was made with (see ApplyDialogClass); empty for any other widget.
std::string DialogClassOf(const QWidget* dialog);

// The class icon (GCW_HICON): every window of the class shows it, those open now and those
// made later.
void SetClassIcon(std::string_view className, const QIcon& icon);
QIcon ClassIcon(std::string_view className);

// The text a static control shows for `text`: without SS_NOPREFIX an ampersand marks a mnemonic
// and is not shown ("&&" shows one ampersand); carriage returns break lines.
QString StaticDisplayText(std::string_view text, StyleBits style);

// Qt property names under which every template control keeps its identifier, style and class,
// and a dialog window its dialog class.
inline constexpr const char* kControlIdProperty = "bazvikControlId";
inline constexpr const char* kControlStyleProperty = "bazvikControlStyle";
inline constexpr const char* kControlClassProperty = "bazvikControlClass";
inline constexpr const char* kDialogClassProperty = "bazvikDialogClass";

}  // namespace bazvik::platform
