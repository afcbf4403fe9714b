// SPDX-License-Identifier: MIT
// The custom-control library: Bazvik's own look for its dialogs. It adds the dialog class
// bordlg and the controls BorBtn (OK, Cancel and Help faces for the identifiers 1, 2 and 998),
// BorShade (frames and dividing lines) and BorStatic (centred text broken at carriage returns),
// and its versions of the three routed routines. Start-up routes the library through it.
#pragma once

#include "ui/platform/dialog_routines.h"

namespace bazvik::platform {

// The custom-control library's routines. Routing copies them into LibraryRoutines(); tests may
// wrap them before that to record what start-up makes.
DialogRoutines& CustomControlRoutines();

// Registers the library's classes (once) and routes the window class library's dialog creation,
// modal execution and message box through CustomControlRoutines().
void RouteThroughCustomControls();

// Registers bordlg, BorBtn, BorShade and BorStatic; later calls do nothing.
void RegisterCustomControlClasses();

// The library's own versions of the routines.
Result<QWidget*> BorCreateDialog(const std::string& templateName, QWidget* parent,
                                 WindowObject* object);
int BorDialogBox(const std::string& templateName, QWidget* parent, WindowObject* object);
int BorMessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                  std::uint32_t style);

}  // namespace bazvik::platform
