// SPDX-License-Identifier: MIT
#include "ui/main_window.h"

#include <QFutureWatcher>
#include <QKeySequence>
#include <QShortcut>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/country_table.h"
#include "core/prefix_table.h"
#include "station/beam_heading.h"
#include "station/rotator_address.h"
#include "station/rotctld_client.h"
#include "ui/about_box.h"
#include "ui/bazvik_application.h"
#include "ui/help_topics.h"
#include "ui/home_location_dialog.h"
#include "ui/platform/dialog_routines.h"
#include "ui/platform/resources.h"
#include "ui/platform/window_functions.h"
#include "ui/rotator_address_dialog.h"
#include "ui/spots_window/spots_window.h"
#include "ui/table_release.h"

namespace bazvik {

using namespace platform;  // NOLINT(google-build-using-namespace): the window code speaks its terms

MainWindow::MainWindow() : Dialog(nullptr, kMainWindowTemplate), prefixField(this) {
  RespondToMessage(WM_INITDIALOG, [this](Message& m) { WMInitDialog(m); });
  RespondToMessage(WM_TIMER, [this](Message& m) { WMTimer(m); });
  RespondToMessage(WM_SYSCOMMAND, [this](Message& m) { WMSysCommand(m); });
}

MainWindow::~MainWindow() {
  turnCancel.request_stop();
  spotsWindow.reset();
  KillTimer(Widget(), kTickTimerId);
  TheTableReleaseSlots().releasePrefixTable();
  TheTableReleaseSlots().releaseCountryTable();
  WinHelp(Widget(), kHelpFileQuitName, HELP_QUIT, "");
}

void MainWindow::SetupWindow() {
  Dialog::SetupWindow();
  SetTimer(Widget(), kTickTimerId, kTickPeriodMs);
  systemMenu = GetSystemMenu(Widget(), false);
  ModifyMenu(systemMenu, kMaximizePosition, MF_BYPOSITION | MF_GRAYED, kGrayedMaximizeId,
             "Ma&ximize");
  AppendMenu(systemMenu, MF_SEPARATOR, kMenuSeparatorId, "");
  AppendMenu(systemMenu, MF_STRING, kSetLatLongCommand, "Set &Lat-Long");
  AppendMenu(systemMenu, MF_STRING, kHelpCommand, "&Help");
  AppendMenu(systemMenu, MF_STRING, kAboutCommand, "&About");
  AppendMenu(systemMenu, MF_STRING, kTurnAntennaCommand, "&Turn Antenna");
  AppendMenu(systemMenu, MF_STRING, kSpotsCommand, kSpotsMenuText);
  // The key of Spots, wherever the focus is in the window; chosen as the menu item is.
  QObject::connect(new QShortcut(QKeySequence(Qt::Key_F3), Widget()), &QShortcut::activated,
                   Widget(), [this] { SendMessage(Widget(), WM_SYSCOMMAND, kSpotsCommand); });
}

void MainWindow::WMInitDialog(Message& message) {
  SetupWindow();
  // The icon belongs to the dialog class: the minimized window and every dialog show it.
  SetClassWord(Widget(), GCW_HICON, LoadIcon(kMainIconName));
  // The fields without a label take their names from what they show; the others are named after
  // their labels.
  SetDlgItemName(Widget(), kCountryKeyId, kCountryKeyName);
  SetDlgItemName(Widget(), kDistanceId, kDistanceName);
  message.result = 1;
}

void MainWindow::WMTimer(Message& /*message*/) {
  const std::string text = prefixField.GetText();
  if (const std::optional<QueryResult> result =
          RunPrefixQuery(queryState, text, ProgramHomeLocation())) {
    SendDlgItemMessage(Widget(), kCountryNameId, WM_SETTEXT, 0, result->countryName.view());
    SendDlgItemMessage(Widget(), kCountryKeyId, WM_SETTEXT, 0, result->countryKey.view());
    SendDlgItemMessage(Widget(), kCqZoneId, WM_SETTEXT, 0, result->cqZone.view());
    SendDlgItemMessage(Widget(), kHeadingId, WM_SETTEXT, 0, result->headingText.view());
    SendDlgItemMessage(Widget(), kDistanceId, WM_SETTEXT, 0, result->distanceText.view());
    headingOnDisplay = result->heading;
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
      WinHelp(Widget(), kHelpFileName, HELP_KEY, kHelpIndexKeyword);
      break;
    case kTurnAntennaCommand:
      TurnAntenna();
      break;
    case kSpotsCommand:
      OpenSpots();
      break;
    default:
      DefWndProc(message);
      break;
  }
}

void MainWindow::TurnAntenna() {
  const std::optional<int> heading = headingOnDisplay;
  if (!heading) {
    MessageBox(Widget(), kTypePrefixFirstText, kTurnAntennaCaption, MB_OK);
    return;
  }
  if (turning) {
    nextHeading = heading;
    return;
  }
  StartTurn(*heading, LoadRotatorAddress());
}

void MainWindow::StartTurn(int heading, const std::string& address) {
  turning = true;
  // The watcher is a child of the window: when the window goes first, the answer goes nowhere.
  // The request itself holds copies only, and ends by the client's time-out or, when the window
  // goes, at once. The answer is
  // handed on by value, since the box and the dialog run event loops of their own.
  auto* watcher = new QFutureWatcher<Result<void>>(Widget());
  QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                   [this, watcher, heading, address] {
                     watcher->deleteLater();
                     TurnAnswered(heading, address, watcher->result());
                   });
  watcher->setFuture(QtConcurrent::run([heading, address, cancel = turnCancel.get_token()] {
    return RotctldClient(address).Turn(static_cast<double>(heading), cancel);
  }));
}

void MainWindow::TurnAnswered(int heading, std::string address, Result<void> turned) {
  turning = false;
  // A window that is shutting down shows nothing more.
  if (Widget() == nullptr || !Widget()->isVisible()) return;
  // The latest heading asked for is the one the user wants now.
  const int wanted = std::exchange(nextHeading, std::nullopt).value_or(heading);
  if (turned) {
    if (wanted != heading) StartTurn(wanted, LoadRotatorAddress());
    return;
  }
  const std::string text = "The rotator at " + address + " did not turn the antenna to " +
                           std::to_string(wanted) + " degrees: " + turned.error().message +
                           ".\n\nChoose OK to check the rotator's address and try again.";
  MessageBox(Widget(), text, kTurnAntennaCaption, MB_ICONEXCLAMATION);
  if (!Widget()->isVisible()) return;
  RotatorAddressDialog dialog(this, kRotatorAddressTemplate);
  if (dialog.Execute() == IDOK) StartTurn(wanted, dialog.Address());
}

void MainWindow::OpenSpots() {
  if (!spotsWindow) spotsWindow = std::make_unique<SpotsWindow>(ProgramHomeLocation());
  spotsWindow->show();
  spotsWindow->raise();
  spotsWindow->activateWindow();
}

}  // namespace bazvik
