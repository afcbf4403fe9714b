// The dialog keyboard handling of the message loop: key presses meant for a dialog window are
// offered here before the control with the focus sees them. Tab and Shift+Tab move between the
// tab stops, Enter sends the command of the focused button or IDOK, Escape sends IDCANCEL, and
// Alt+Space, Shift+F10 and the Menu key open the system menu, Alt+F4 chooses its Close item.
// Nothing of these reaches a field.
#pragma once

// Installs the handling for the whole application; later calls do nothing.
void InstallDialogKeyboard();
