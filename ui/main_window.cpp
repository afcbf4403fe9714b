#include "ui/main_window.h"

#include <QWidget>

#include "core/country_table.h"
#include "core/prefix_table.h"
#include "ui/platform/dialog_window.h"
#include "ui/platform/help.h"
#include "ui/platform/resources.h"
#include "ui/platform/timers.h"
#include "ui/platform/window_classes.h"

MainWindow::MainWindow()
    : Dialog(nullptr, kMainWindowTemplate), prefixField_(this, kPrefixFieldId, kPrefixTextLength) {
  RespondToMessage(WM_INITDIALOG, [this](Message& m) { WMInitDialog(m); });
  RespondToMessage(WM_TIMER, [this](Message& m) { WMTimer(m); });
}

MainWindow::~MainWindow() {
  KillTimer(HWindow(), kTickTimerId);
  ReleasePrefixTable();
  ReleaseCountryTable();
  WinHelp(HWindow(), kHelpFileQuitName, HELP_QUIT, "");
}

void MainWindow::WMInitDialog(Message& message) {
  SetupWindow();
  SetTimer(HWindow(), kTickTimerId, kTickPeriodMs);
  // The icon belongs to the dialog class: the minimized window and every dialog show it.
  if (auto* window = qobject_cast<DialogWindow*>(HWindow())) {
    SetClassIcon(window->ClassName(), LoadIcon(kMainIconName));
  }
  message.result = 1;
}

void MainWindow::WMTimer(Message& /*message*/) {
  if (ThePrefixTable().loadFailed || TheCountryTable().loadFailed) ShutDownWindow();
}
