// SPDX-License-Identifier: MIT
// Termination signals: Ctrl+C in the terminal that started the program, or a polite kill, close
// the main window as its Close item does, so the program ends the normal way (tables released,
// help viewer told, exit status 0). Installed by the main sequence once the window is shown.
#pragma once

class QWidget;

namespace bazvik {

// From now on SIGINT, SIGTERM and SIGHUP send WM_SYSCOMMAND SC_CLOSE to `mainWindow` from the
// message loop. The handlers stay for the rest of the run.
void CloseOnTerminationSignals(QWidget* mainWindow);

}  // namespace bazvik
