// SPDX-License-Identifier: MIT
#include "ui/main_window.h"

#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QWidget>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/country_table.h"
#include "core/home_location.h"
#include "core/prefix_table.h"
#include "station/beam_heading.h"
#include "station/rotator_address.h"
#include "ui/about_box.h"
#include "ui/announcement.h"
#include "ui/antenna_control.h"
#include "ui/bazvik_application.h"
#include "ui/help_topics.h"
#include "ui/home_location_dialog.h"
#include "ui/map_window/map_window.h"
#include "ui/platform/dialog_routines.h"
#include "ui/platform/latin1.h"
#include "ui/platform/resources.h"
#include "ui/platform/window_functions.h"
#include "ui/rotator_address_dialog.h"
#include "ui/spots_window/live_hub.h"
#include "ui/spots_window/spot_list_model.h"
#include "ui/spots_window/spots_window.h"
#include "ui/table_release.h"

namespace bazvik {

using namespace platform;  // NOLINT(google-build-using-namespace): the window code speaks its terms

namespace {

// An answer as one sentence for a screen reader: "England, G, 34 degrees, 5404 miles, CQ zone
// 14", the fields' texts that are not empty; empty when all are.
std::string SpokenAnswer(const QueryResult& result) {
  std::string spoken;
  const auto add = [&spoken](std::string_view prefix, std::string_view text) {
    if (text.empty()) return;
    if (!spoken.empty()) spoken += ", ";
    spoken.append(prefix).append(text);
  };
  add("", result.countryName.view());
  add("", result.countryKey.view());
  add("", result.headingText.view());
  add("", result.distanceText.view());
  add("CQ zone ", result.cqZone.view());
  return spoken;
}

}  // namespace

MainWindow::MainWindow(bool loadedTables)
    : Dialog(nullptr, kMainWindowTemplate),
      prefixField(this, kMapCommand),
      tablesLoaded(loadedTables) {
  RespondToMessage(WM_INITDIALOG, [this](Message& m) { WMInitDialog(m); });
  RespondToMessage(WM_TIMER, [this](Message& m) { WMTimer(m); });
  RespondToMessage(WM_SYSCOMMAND, [this](Message& m) { WMSysCommand(m); });
}

MainWindow::~MainWindow() {
  if (antenna) antenna->Cancel();
  mapWindow.reset();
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
  AppendMenu(systemMenu, MF_STRING, kMapCommand, kMapItemText);
  AppendMenu(systemMenu, MF_STRING, kSpotsCommand, kSpotsMenuText);
  // The key of Spots, wherever the focus is in the window; chosen as the menu item is.
  QObject::connect(new QShortcut(QKeySequence(Qt::Key_F3), Widget()), &QShortcut::activated,
                   Widget(), [this] { SendMessage(Widget(), WM_SYSCOMMAND, kSpotsCommand); });

  // The program's antenna control: the map window and the Spots window turn through it too. Only
  // the answers to this window's own turns come back here; the answer goes on in copies made for
  // the call (the box and the dialog of a failure run event loops of their own, in which the
  // control may answer again).
  antenna = new AntennaControl(Widget());
  QObject::connect(antenna, &AntennaControl::turned, Widget(),
                   [this](double heading, const QString& address, quint64 turn) {
                     if (turn != ownTurn) return;
                     TurnAnswered(static_cast<int>(heading), address.toStdString(), Done());
                   });
  QObject::connect(
      antenna, &AntennaControl::turnFailed, Widget(),
      [this](double heading, const QString& address, const QString& reason, quint64 turn) {
        if (turn != ownTurn) return;
        TurnAnswered(static_cast<int>(heading), address.toStdString(), Error{reason.toStdString()});
      });
  // Another window's turn took the place of this window's waiting one: that is the latest wish.
  QObject::connect(antenna, &AntennaControl::turnReplaced, Widget(), [this](quint64 turn) {
    if (turn != ownTurn) return;
    turning = false;
    nextHeading.reset();
  });
}

void MainWindow::WMInitDialog(Message& message) {
  SetupWindow();
  // The icon belongs to the dialog class: the minimized window and every dialog show it.
  SetClassWord(Widget(), GCW_HICON, LoadIcon(kMainIconName));
  // The fields without a label take their names from what they show; the others are named after
  // their labels.
  SetDlgItemName(Widget(), kCountryKeyId, kCountryKeyName);
  SetDlgItemName(Widget(), kDistanceId, kDistanceName);
  // Assistive technology lists a window's children in their stacking order: the fields are
  // raised one after the other in reading order, which changes nothing on screen, since none
  // overlaps another.
  for (const int id :
       {kPrefixFieldId, kCountryKeyId, kCountryNameId, kHeadingId, kDistanceId, kCqZoneId}) {
    if (QWidget* field = GetDlgItem(Widget(), id)) field->raise();
  }
  message.result = 1;
}

void MainWindow::WMTimer(Message& /*message*/) {
  LookUpTypedText();
  if (mapWindow) mapWindow->SetHome(HomeAsDisplayed(ProgramHomeLocation()));
  // The loads are settled before the window exists, so this happens at the first tick. The
  // window answers nothing once shut down, so the tear-down runs once.
  if (!tablesLoaded) ShutDownWindow();
}

void MainWindow::LookUpTypedText() {
  const std::string text = prefixField.GetText();
  const HomeLocation home = ProgramHomeLocation();
  if (const std::optional<QueryResult> result = RunPrefixQuery(queryState, text, home)) {
    SendDlgItemMessage(Widget(), kCountryNameId, WM_SETTEXT, 0, result->countryName.view());
    SendDlgItemMessage(Widget(), kCountryKeyId, WM_SETTEXT, 0, result->countryKey.view());
    SendDlgItemMessage(Widget(), kCqZoneId, WM_SETTEXT, 0, result->cqZone.view());
    SendDlgItemMessage(Widget(), kHeadingId, WM_SETTEXT, 0, result->headingText.view());
    SendDlgItemMessage(Widget(), kDistanceId, WM_SETTEXT, 0, result->distanceText.view());
    // The field being typed in carries the answer as its description, which a screen reader
    // speaks as it changes.
    if (QWidget* field = GetDlgItem(Widget(), kPrefixFieldId)) {
      Announce(field, Latin1(SpokenAnswer(*result)), Announcement::kChange);
    }
    headingOnDisplay = result->heading;
    homeOnDisplay = HomeAsDisplayed(home);
    typedText = text;
    lastAnswer = *result;
    if (mapWindow) mapWindow->FollowTypedText(text, *result);
  }
}

void MainWindow::HomeChanged() {
  // The query forgets the text it computed last, so that the text on display is looked up again
  // for the home in force.
  queryState = PrefixQueryState{};
  LookUpTypedText();
  const GeoPoint home = HomeAsDisplayed(ProgramHomeLocation());
  if (mapWindow) mapWindow->SetHome(home);
  if (spotsWindow) spotsWindow->Hub()->HomeChanged();
}

bool MainWindow::HomeMovedSinceDisplay() const {
  const GeoPoint home = HomeAsDisplayed(ProgramHomeLocation());
  return home.latitude != homeOnDisplay.latitude || home.longitude != homeOnDisplay.longitude;
}

void MainWindow::WMSysCommand(Message& message) {
  switch (message.wParam) {
    case kAboutCommand:
      ExecuteModal(std::make_unique<AboutBox>(this, kAboutBoxTemplate));
      break;
    case kSetLatLongCommand: {
      // The dialog's result is not looked at: what counts is whether the home moved.
      const GeoPoint before = HomeAsDisplayed(ProgramHomeLocation());
      ExecuteModal(std::make_unique<HomeLocationDialog>(this, kHomeLocationTemplate));
      const GeoPoint after = HomeAsDisplayed(ProgramHomeLocation());
      if (after.latitude != before.latitude || after.longitude != before.longitude) HomeChanged();
      break;
    }
    case kHelpCommand:
      WinHelp(Widget(), kHelpFileName, HELP_KEY, kHelpIndexKeyword);
      break;
    case kTurnAntennaCommand:
      TurnAntenna();
      break;
    case kMapCommand:
      OpenMapWindow();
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
  // A heading on display is for the home in force; should the home have moved since it was
  // worked out, it is worked out again first.
  if (headingOnDisplay && HomeMovedSinceDisplay()) HomeChanged();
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
  ownTurn = antenna->Turn(static_cast<double>(heading), address);
}

void MainWindow::TurnAnswered(int heading, const std::string& address, const Result<void>& turned) {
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

void MainWindow::EditRotatorAddressOver(QWidget* owner) {
  RotatorAddressDialog dialog(nullptr, kRotatorAddressTemplate);
  dialog.SetOwnerWindow(owner);
  dialog.Execute();
}

void MainWindow::OpenMapWindow() {
  if (!mapWindow) {
    mapWindow = std::make_unique<MapWindow>(HomeAsDisplayed(ProgramHomeLocation()), antenna);
    if (lastAnswer) mapWindow->FollowTypedText(typedText, *lastAnswer);
    QObject::connect(mapWindow.get(), &MapWindow::rotatorAddressAsked, mapWindow.get(),
                     [this] { EditRotatorAddressOver(mapWindow.get()); });
    ShowNeedsOnMap();
  }
  mapWindow->show();
  mapWindow->raise();
  mapWindow->activateWindow();
}

void MainWindow::ShowNeedsOnMap() {
  if (!mapWindow || !spotsWindow) return;
  const QPointer<LiveHub> hub(spotsWindow->Hub());
  mapWindow->ShowNeeds({hub->EntityMarks(), hub->Heard(), [hub](std::string_view call) {
                          return hub ? hub->TargetNeed(call) : std::string();
                        }});
}

void MainWindow::OpenSpots() {
  if (!spotsWindow) {
    spotsWindow = std::make_unique<SpotsWindow>(ProgramHomeLocation(), antenna);
    // A spot clicked (or WSJT-X's station, when followed) becomes the map's target; the map
    // window opens for it the first time.
    QObject::connect(spotsWindow->Hub(), &LiveHub::showTarget, Widget(),
                     [this](const QString& call, const QString& locator) {
                       if (!mapWindow) OpenMapWindow();
                       mapWindow->ShowStation(call.toStdString(), locator.toStdString());
                     });
    // A spot the user chose brings the map forward, over the Spots window.
    QObject::connect(spotsWindow->Hub(), &LiveHub::targetChosen, Widget(),
                     [this] { OpenMapWindow(); });
    // The log read again and the list's stations go to the map as they change.
    QObject::connect(spotsWindow->Hub(), &LiveHub::logChanged, Widget(),
                     [this] { ShowNeedsOnMap(); });
    SpotListModel* list = spotsWindow->Hub()->List();
    QObject::connect(list, &QAbstractItemModel::rowsInserted, Widget(),
                     [this] { ShowNeedsOnMap(); });
    QObject::connect(list, &QAbstractItemModel::modelReset, Widget(), [this] { ShowNeedsOnMap(); });
    QObject::connect(list, &QAbstractItemModel::dataChanged, Widget(),
                     [this] { ShowNeedsOnMap(); });
    ShowNeedsOnMap();
  }
  spotsWindow->show();
  spotsWindow->raise();
  spotsWindow->activateWindow();
}

}  // namespace bazvik
