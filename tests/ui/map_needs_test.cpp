// SPDX-License-Identifier: MIT
// The map window showing the operator's log, offscreen: a mark at each entity's centre by how far
// it stands, the needed stations heard in the last 15 minutes marked and counted by bearing on
// the rim, the sunset at one of them within the hour and the target's need in the panel, and all
// of the heard ones gone once they are older than 15 minutes.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QThreadPool>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "tests/core/settings_folder.h"
#include "tests/support/scoped_override.h"
#include "ui/map_window/information_panel.h"
#include "ui/map_window/map_view.h"
#include "ui/map_window/map_window.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

using std::chrono::minutes;
using std::chrono::sys_days;
using std::chrono::sys_seconds;

// 17:30 UTC at the March equinox: the sun sets on the equator at Greenwich some 40 minutes later.
const sys_seconds kEvening =
    sys_days{std::chrono::year{2026} / 3 / 20} + std::chrono::hours{17} + std::chrono::minutes{30};
// London, longitude positive WEST.
constexpr GeoPoint kLondon{51.5, 0.1};

class MapNeedsTest : public SettingsFolderTest {
 protected:
  void TearDown() override {
    QThreadPool::globalInstance()->waitForDone();
    SettingsFolderTest::TearDown();
  }

  static std::string Panel(const MapWindow& map, PanelField field) {
    return map.Panel()->Field(field)->text().toStdString();
  }

  sys_seconds now_ = kEvening;
  ScopedOverride<MapWindowSlots> slots_{
      TheMapWindowSlots(),
      MapWindowSlots{[] { return std::vector<std::filesystem::path>{BAZVIK_CTY_DAT}; },
                     [this] { return std::chrono::system_clock::time_point(now_); }}};
};

TEST_F(MapNeedsTest, MarksCountsSunsetAndTheTargetsNeedFromTheLog) {
  MapWindow map(kLondon);
  MapNeeds needs;
  needs.entities = {{230, {51.0, -10.0}, EntityStanding::kConfirmed},
                    {291, {37.53, 91.67}, EntityStanding::kWorked},
                    {141, {-51.63, 58.72}, EntityStanding::kNotWorked}};
  needs.heard = {
      {"9G1AA", {0, 0}, kEvening - minutes{5}, NeedStatus::kNewOne},            // due south
      {"JA1ABC", {35.7, -139.7}, kEvening - minutes{2}, NeedStatus::kNewBand},  // north-east
      {"DL1ABC", {51, -10}, kEvening - minutes{1}, NeedStatus::kConfirmed},     // not needed
      {"VP8LP", {-51.6, 58.7}, kEvening - minutes{20}, NeedStatus::kNewOne},    // too long ago
  };
  needs.targetNeed = [](std::string_view call) {
    return "new band: 20 m CW for " + std::string(call);
  };
  map.ShowNeeds(needs);

  const MapScene& scene = map.View()->Scene();
  ASSERT_EQ(scene.marks.size(), 5u);
  const MapMarkKind kinds[] = {MapMarkKind::kConfirmed, MapMarkKind::kWorked,
                               MapMarkKind::kNotWorked, MapMarkKind::kNeededHeard,
                               MapMarkKind::kNeededHeard};
  for (std::size_t i = 0; i < scene.marks.size(); ++i)
    EXPECT_EQ(scene.marks[i].kind, kinds[i]) << i;
  EXPECT_DOUBLE_EQ(scene.marks[0].place.longitude, -10.0);
  ASSERT_EQ(scene.sectorCounts.size(), static_cast<std::size_t>(kBearingSectors));
  EXPECT_EQ(scene.sectorCounts[6], 1);  // 9G1AA, about 180 degrees from London
  EXPECT_EQ(scene.sectorCounts[1], 1);  // JA1ABC, about 32 degrees
  EXPECT_EQ(std::accumulate(scene.sectorCounts.begin(), scene.sectorCounts.end(), 0), 2);

  EXPECT_EQ(Panel(map, PanelField::kNeed), "");  // no target yet
  const std::string sunset = Panel(map, PanelField::kNeededSunset);
  EXPECT_EQ(sunset.rfind("sunset at 9G1AA in ", 0), 0u) << sunset;
  ASSERT_TRUE(map.ShowStation("VP8LP"));
  EXPECT_EQ(Panel(map, PanelField::kNeed), "new band: 20 m CW for VP8LP");

  // A quarter of an hour on, the stations heard have gone from the map and the panel.
  now_ += minutes{15};
  map.ShowNeeds(needs);
  EXPECT_EQ(map.View()->Scene().marks.size(), 3u);
  EXPECT_TRUE(map.View()->Scene().sectorCounts.empty());
  EXPECT_EQ(Panel(map, PanelField::kNeededSunset), "");
  EXPECT_EQ(Panel(map, PanelField::kNeed), "new band: 20 m CW for VP8LP");

  // Without a log there is nothing of it.
  map.ShowNeeds({});
  EXPECT_TRUE(map.View()->Scene().marks.empty());
  EXPECT_EQ(Panel(map, PanelField::kNeed), "");
}

}  // namespace
