// SPDX-License-Identifier: MIT
// The map window: the world seen from the shack. The azimuthal map centred on the home station
// with the target's short and long path, the night and the grey line of the current minute, the
// rotator's heading as a needle, and beside it the information panel. It follows the main
// window's typed text; other windows point it at a station with ShowStation. A click on the map,
// Enter on a bearing chosen with the arrow keys and the panel's two buttons turn the antenna; the
// antenna's state, after turns from any window, goes to the needles and the status line, which a
// screen reader hears (failures as alerts), and the map's description says in words what it
// shows.
// A plain Qt window, made by the main window when its "Map" command is first chosen and closed
// with it.
#pragma once

#include <QMainWindow>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/geo_point.h"
#include "core/prefix_query.h"
#include "core/result.h"
#include "log/entity_marks.h"
#include "log/needed_heard.h"
#include "map/map_scene.h"
#include "ui/announcement.h"
#include "ui/map_window/dx_target.h"
#include "ui/window_timer.h"

class QLabel;
class QPrinter;

namespace bazvik {

class AntennaControl;
class InformationPanel;
class MapView;

// The settings file's section of the map window's place and size, and its keys (pixels).
inline constexpr std::string_view kMapWindowSection = "Map Window";
inline constexpr std::string_view kMapWindowLeftKey = "Left";
inline constexpr std::string_view kMapWindowTopKey = "Top";
inline constexpr std::string_view kMapWindowWidthKey = "Width";
inline constexpr std::string_view kMapWindowHeightKey = "Height";

inline constexpr const char* kMapWindowTitle = "Bazvik Map";

// How long after each new minute the map is drawn anew, so that the clock has surely passed it.
inline constexpr std::chrono::milliseconds kMinuteRefreshMargin{50};

// The side of a saved map: pixels for PNG, points for SVG and PDF.
inline constexpr int kSavedMapSize = 1000;

// What a test may replace (see HACKING.md, "Test seams").
struct MapWindowSlots {
  // The places of cty.dat when the window opens (DefaultCtyFiles): it reads the newest as
  // bazvik-cli call does; when none can be read, the main window's answers decide.
  std::function<std::vector<std::filesystem::path>()> ctyPlaces;
  // The clock of the night shading, the panel's times and the refresh at each new minute.
  std::function<std::chrono::system_clock::time_point()> now;
};
MapWindowSlots& TheMapWindowSlots();

// What the map shows of the operator's log, from the Spots window that reads it.
struct MapNeeds {
  std::vector<EntityMark> entities;  // a mark at each entity's centre by how far it stands
  std::vector<HeardStation> heard;   // stations heard with their need: the needed of the last
                                     // kNeededHeardSpan are marked, counted by bearing, and
                                     // their sunsets within the hour told
  // The panel's words for the target's need (TargetNeedText); empty: no log to answer from.
  std::function<std::string(std::string_view call)> targetNeed;
};

class MapWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Reads the cty.dat and the tz database, and the window's place and size from the settings
  // file; `home` is the map's centre. `antenna` is the program's antenna control, whose turns
  // (from any window) the map shows and through which it turns and watches the rotator; it must
  // outlive the window. Without one the window makes its own.
  explicit MapWindow(const GeoPoint& home, AntennaControl* antenna = nullptr);
  ~MapWindow() override;

  void SetHome(const GeoPoint& home);

  // The log's marks, needed stations and the target's need; shown until the next call.
  void ShowNeeds(MapNeeds needs);

  // The main window's typed text changed, and `answer` is what the main window shows for it.
  void FollowTypedText(std::string_view text, const QueryResult& answer);

  // Points the map at a station: its callsign, resolved by cty.dat's whole-call rules (or, with
  // no cty.dat, by the main window's reference tables), and the Maidenhead locator of its station
  // when known (empty: none), which then takes the place of the entity's centre. False, and the
  // target left as it was, when neither gives a place.
  bool ShowStation(std::string_view callsign, std::string_view locator = {});

  const std::optional<DxTarget>& Target() const { return target_; }
  MapView* View() const { return view_; }
  InformationPanel* Panel() const { return panel_; }
  // Why the cty.dat is not used, kept in the status bar beside the passing messages; hidden
  // when it was read.
  QLabel* CtyFault() const { return ctyFault_; }
  // The readout of the place under the mouse, or of the bearing the keys chose; named "Pointer"
  // with what it shows.
  QLabel* Pointer() const { return pointer_; }

  // "Save Map As..." without its file dialog: the map with its title into a PNG, SVG or PDF file
  // chosen by the name's ending; the outcome is also said in the status line.
  Result<void> SaveMap(const std::string& path);
  // "Print..." without its print dialog: the map with its title on one page.
  void PrintMap(QPrinter& printer);

 signals:
  // The Antenna menu's Rotator... item: the owner shows the rotator address dialog over this
  // window, where the address is seen and changed.
  void rotatorAddressAsked();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void SetTarget(std::optional<DxTarget> target);
  void Refresh();
  void ScheduleMinute();
  std::chrono::sys_seconds Now() const;
  MapScene TitledScene() const;
  void ChooseSaveFile();
  void ChoosePrinter();
  void TurnTo(int azimuth);
  void SavePlace() const;
  void RestorePlace();
  void SayStatus(const QString& text, Announcement kind = Announcement::kChange);
  void ShowPointer(const QString& text);
  // The map's description for screen readers, from the target, the time and the keys' bearing.
  void DescribeMap();

  GeoPoint home_;
  bool homeSet_ = false;
  std::optional<DxZone> homeZone_;
  Result<void> ctyRead_;  // how reading cty.dat ended, for the status line
  DxTargetFinder finder_;
  std::optional<DxTarget> target_;
  MapView* view_ = nullptr;
  InformationPanel* panel_ = nullptr;
  QLabel* pointer_ = nullptr;
  QLabel* ctyFault_ = nullptr;
  AntennaControl* antenna_ = nullptr;
  // The status line's last text of a rotator that could not be read or did not turn; empty: none.
  QString errorText_;
  std::unique_ptr<WindowTimer> minuteTimer_;  // the next minute's refresh
  MapNeeds needs_;
};

}  // namespace bazvik
