// SPDX-License-Identifier: MIT
// The main window: the program's only top window, made from DIALOG_1 by the application's
// main-window step. Every 200 ms it hands the prefix field's text to the prefix query and shows
// the five texts that come back; its system menu carries the home location dialog, help, the
// About box and, after them, Turn Antenna, which sends the heading on display to the antenna
// rotator through rotctld; Map, which opens the map window that follows the typed text; and
// Spots, which opens the Spots window (both made at their first use, so that nothing of them is
// read or listens before). It closes itself at its first tick when a reference table failed to
// load, and its tear-down stops the tick, releases both tables and tells the help viewer to quit,
// which ends the program.
#pragma once

#include <QPointer>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/geo_point.h"
#include "core/prefix_query.h"
#include "core/result.h"
#include "ui/platform/dialog.h"
#include "ui/prefix_edit.h"

namespace bazvik {

namespace platform {
class SystemMenu;
}  // namespace platform
class AntennaControl;
class MapWindow;
class SpotsWindow;

inline constexpr const char* kMainWindowTemplate = "DIALOG_1";
inline constexpr const char* kHomeLocationTemplate = "DIALOG_3";
inline constexpr const char* kAboutBoxTemplate = "DIALOG_4";
inline constexpr const char* kMainIconName = "ICON_1";

// The output fields of DIALOG_1.
inline constexpr int kCountryKeyId = 102;
inline constexpr int kCountryNameId = 103;
inline constexpr int kCqZoneId = 104;
inline constexpr int kHeadingId = 105;
inline constexpr int kDistanceId = 106;
// The names that a screen reader gives the two output fields without a label.
inline constexpr const char* kCountryKeyName = "Country key";
inline constexpr const char* kDistanceName = "Distance";

inline constexpr int kTickTimerId = 1;
inline constexpr int kTickPeriodMs = 200;  // the prefix field is sampled five times a second

// The program's items of the system menu. The grayed Maximize takes the place of the standard
// one at kMaximizePosition (counted from 0 at the top), so the window cannot be maximized.
inline constexpr std::uint32_t kAboutCommand = 151;
inline constexpr std::uint32_t kMenuSeparatorId = 152;
inline constexpr std::uint32_t kGrayedMaximizeId = 153;
inline constexpr std::uint32_t kSetLatLongCommand = 154;
inline constexpr std::uint32_t kHelpCommand = 155;
inline constexpr std::uint32_t kMaximizePosition = 4;
// Added after the items above: sends the heading on display to the rotator.
inline constexpr std::uint32_t kTurnAntennaCommand = 156;
// Added after Turn Antenna: opens the map window (made at its first opening), also by its key.
inline constexpr std::uint32_t kMapCommand = 157;
inline constexpr const char* kMapItemText = "Ma&p\tF2";
// Opens the Spots window; F3 anywhere in the main window does the same.
inline constexpr std::uint32_t kSpotsCommand = 158;
inline constexpr const char* kSpotsMenuText = "Sp&ots\tF3";

// Turn Antenna's boxes: no heading on display, and the rotator that did not turn.
inline constexpr const char* kTurnAntennaCaption = "Turn Antenna";
inline constexpr const char* kTypePrefixFirstText = "Type a prefix first.";

class MainWindow : public platform::Dialog {
 public:
  // `loadedTables` false: a reference table failed to load (the user has been told), and the
  // window shuts itself down at its first tick.
  explicit MainWindow(bool loadedTables = true);
  // The tear-down: timer stopped, prefix table and then country table released, the help viewer
  // told to quit (also when help was never opened), then the base's tear-down.
  ~MainWindow() override;

  // Binds the prefix field, starts the tick and adds the program's system-menu items.
  void SetupWindow() override;

 private:
  void WMInitDialog(platform::Message& message);
  void WMTimer(platform::Message& message);
  void WMSysCommand(platform::Message& message);
  // A tick's lookup: the prefix field's text handed to the prefix query, and its answer, when
  // there is one, shown in the five fields and handed to the map window.
  void LookUpTypedText();
  // The home location changed: the text on display is looked up again at once, and the map and
  // the Spots window are told.
  void HomeChanged();
  // Whether the home as displayed differs from the one the answer on display was worked out for.
  bool HomeMovedSinceDisplay() const;
  // Turn Antenna: the heading on display goes to the rotator through the antenna control, so
  // that the window keeps answering; the answer comes back to TurnAnswered through the event
  // loop.
  void TurnAntenna();
  void StartTurn(int heading, const std::string& address);
  void TurnAnswered(int heading, const std::string& address, const Result<void>& turned);
  // Map: the map window, made (and its data read) at the first opening, shown and raised.
  void OpenMapWindow();
  // The Spots window's log and stations heard, on the map: when both windows are open.
  void ShowNeedsOnMap();
  // The map window's Rotator... item: the rotator address dialog, run over `owner`.
  void EditRotatorAddressOver(QWidget* owner);
  // Makes the Spots window at the first call, then shows it and brings it to the front.
  void OpenSpots();

  PrefixEdit prefixField;
  const bool tablesLoaded;  // both reference tables loaded; otherwise the window shuts down
  platform::SystemMenu* systemMenu = nullptr;  // the window's own, modifiable copy
  // The query's memory of the text it last computed; the main window lives for the whole run.
  PrefixQueryState queryState;
  // The number of the heading on display, as the query gave it; empty while none is shown.
  std::optional<int> headingOnDisplay;
  // The home (as displayed) of the answer on display.
  GeoPoint homeOnDisplay;
  // One request at a time: a heading asked for while one is on its way is sent after it.
  bool turning = false;
  std::optional<int> nextHeading;
  quint64 ownTurn = 0;  // the antenna control's number of this window's turn on its way
  // A child of the window. Cancelled when the window goes: a request still waiting for its answer
  // ends at once, and the program does not outlive its window by the rotator's time-out.
  QPointer<AntennaControl> antenna;
  // The text and the answer of the last computation, for the map window when it opens.
  std::string typedText;
  std::optional<QueryResult> lastAnswer;
  // None until Map is first chosen; closed with the main window.
  std::unique_ptr<MapWindow> mapWindow;
  // Made by the first Spots; goes before the window's widget.
  std::unique_ptr<SpotsWindow> spotsWindow;
};

}  // namespace bazvik
