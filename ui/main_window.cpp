#include "ui/main_window.h"

#include <memory>
#include <string>
#include <string_view>

#include "core/country_table.h"
#include "core/prefix_table.h"
#include "ui/about_box.h"
#include "ui/bazvik_application.h"
#include "ui/help_topics.h"
#include "ui/home_location_dialog.h"
#include "ui/platform/dialog_window.h"
#include "ui/platform/help.h"
#include "ui/platform/resources.h"
#include "ui/platform/system_menu.h"
#include "ui/platform/timers.h"
#include "ui/platform/window_classes.h"

namespace {

// WM_SETTEXT to an output field; the message carries a NUL-terminated text.
void SetOutputText(QWidget* window, int controlId, std::string_view text) {
  const std::string terminated(text);
  SendDlgItemMessage(window, controlId, WM_SETTEXT, 0,
                     reinterpret_cast<std::intptr_t>(terminated.c_str()));
}

}  // namespace

MainWindow::MainWindow() : Dialog(nullptr, kMainWindowTemplate), prefixField(this) {
  RespondToMessage(WM_INITDIALOG, [this](Message& m) { WMInitDialog(m); });
  RespondToMessage(WM_TIMER, [this](Message& m) { WMTimer(m); });
  RespondToMessage(WM_SYSCOMMAND, [this](Message& m) { WMSysCommand(m); });
}

MainWindow::~MainWindow() {
  KillTimer(HWindow(), kTickTimerId);
  ReleasePrefixTable();
  ReleaseCountryTable();
  WinHelp(HWindow(), kHelpFileQuitName, HELP_QUIT, "");
}

void MainWindow::SetupWindow() {
  Dialog::SetupWindow();
  SetTimer(HWindow(), kTickTimerId, kTickPeriodMs);
  systemMenu_ = GetSystemMenu(HWindow(), false);
  ModifyMenu(systemMenu_, kMaximizePosition, MF_BYPOSITION | MF_GRAYED, kGrayedMaximizeId,
             "Ma&ximize");
  AppendMenu(systemMenu_, MF_SEPARATOR, kMenuSeparatorId, "");
  AppendMenu(systemMenu_, MF_STRING, kSetLatLongCommand, "Set &Lat-Long");
  AppendMenu(systemMenu_, MF_STRING, kHelpCommand, "&Help");
  AppendMenu(systemMenu_, MF_STRING, kAboutCommand, "&About");
}

void MainWindow::WMInitDialog(Message& message) {
  SetupWindow();
  // The icon belongs to the dialog class: the minimized window and every dialog show it.
  SetClassWord(HWindow(), GCW_HICON, LoadIcon(kMainIconName));
  message.result = 1;
}

void MainWindow::WMTimer(Message& /*message*/) {
  const std::string text = prefixField.GetText();
  if (const std::optional<QueryResult> result =
          RunPrefixQuery(queryState_, text, ProgramHomeLocation())) {
    SetOutputText(HWindow(), kCountryNameId, result->countryName.view());
    SetOutputText(HWindow(), kCountryKeyId, result->countryKey.view());
    SetOutputText(HWindow(), kCqZoneId, result->cqZone.view());
    SetOutputText(HWindow(), kHeadingId, result->headingText.view());
    SetOutputText(HWindow(), kDistanceId, result->distanceText.view());
  }
  // Both flags are settled before the window exists, so this happens at the first tick. The
  // window answers nothing once shut down, so the tear-down runs once.
  if (ThePrefixTable().loadFailed || TheCountryTable().loadFailed) ShutDownWindow();
}

void MainWindow::WMSysCommand(Message& message) {
  switch (message.wParam) {
    case kAboutCommand:
      ExecuteModal(std::make_unique<AboutBox>(this, kAboutBoxTemplate));
      break;
    case kSetLatLongCommand:
      ExecuteModal(std::make_unique<HomeLocationDialog>(this, kHomeLocationTemplate));
      break;
    case kHelpCommand:
      WinHelp(HWindow(), kHelpFileName, HELP_KEY, kHelpIndexKeyword);
      break;
    default:
      DefWndProc(message);
      break;
  }
}
