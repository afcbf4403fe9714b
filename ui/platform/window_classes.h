// Window classes: the registry that turns a class name of a dialog template ("edit", "static",
// "button", and whatever a custom-control library adds) into a Qt widget, and a dialog class
// name into the look and icon of dialog windows. Used by the dialog factory; the custom-control
// library registers its classes here when it is routed in.
#pragma once

#include <QIcon>
#include <functional>
#include <string>
#include <string_view>

#include "ui/platform/resource_script.h"

class QWidget;

// Makes the widget for one template control inside `dialog`; its geometry is set by the caller.
using ControlFactory = std::function<QWidget*(const ControlTemplate& control, QWidget* dialog)>;

// Gives a dialog window of the class its look (palette, style sheet, margins).
using DialogLook = std::function<void(QWidget* dialog)>;

// Names are compared without regard to case, as resource names are.
void RegisterControlClass(std::string_view name, ControlFactory factory);
void RegisterDialogClass(std::string_view name, DialogLook look);
bool IsControlClassRegistered(std::string_view name);
bool IsDialogClassRegistered(std::string_view name);

// Makes the control, or nullptr when its class is not registered.
QWidget* CreateControl(const ControlTemplate& control, QWidget* dialog);
// Applies the class's look; false when the class is not registered. The empty name is the
// platform's own dialog class.
bool ApplyDialogClass(std::string_view name, QWidget* dialog);

// The class icon (GCW_HICON): every window of the class shows it, those open now and those
// made later.
void SetClassIcon(std::string_view className, const QIcon& icon);
QIcon ClassIcon(std::string_view className);
// SetClassWord: with GCW_HICON, makes `icon` the icon of the class of dialog window `window`
// (SetClassIcon for the class the window was made with). False for any other index or window.
bool SetClassWord(QWidget* window, int index, const QIcon& icon);

// The text a static control shows for `text`: without SS_NOPREFIX an ampersand marks a mnemonic
// and is not shown ("&&" shows one ampersand); carriage returns break lines.
QString StaticDisplayText(std::string_view text, StyleBits style);

// Sets a control's text as WM_SETTEXT does (Latin-1 bytes), keeping its kind's rules.
void SetControlText(QWidget* control, std::string_view text);
// The control's text as Latin-1 bytes.
std::string ControlText(const QWidget* control);

// Qt property names under which every template control keeps its identifier, style and class.
inline constexpr const char* kControlIdProperty = "bazvikControlId";
inline constexpr const char* kControlStyleProperty = "bazvikControlStyle";
inline constexpr const char* kControlClassProperty = "bazvikControlClass";
