// SPDX-License-Identifier: MIT
// The texts of the map window's information panel: the target's entity, prefix, zones, continent
// and locator; both paths with heading and distance in miles and kilometres; the local time at
// the DX station; sunrise and sunset in UTC at both ends, and the place the DX station's sun is
// worked out for; and day, grey line or night at both ends now. Worked out without Qt, so that the
// texts can be checked alone.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "core/geo_point.h"
#include "cty/entity_time_zone.h"
#include "ui/map_window/dx_target.h"

namespace bazvik {

// The panel's fields, in reading order.
enum class PanelField : std::size_t {
  kEntity,
  kPrefix,
  kCqZone,
  kItuZone,
  kContinent,
  kLocator,
  kShortPath,
  kLongPath,
  kDxTime,
  kDxZone,
  kDxSun,
  kDxSunPlace,
  kHomeSun,
  kDxState,
  kHomeState,
  kNeed,          // the target's need against the operator's log (the map window's own)
  kNeededSunset,  // the sun setting soon at a needed station heard (the map window's own)
};
inline constexpr std::size_t kPanelFieldCount = 17;

// Each field's label, which is also its name for screen readers.
inline constexpr std::array<const char*, kPanelFieldCount> kPanelFieldNames = {
    "Entity",
    "Prefix",
    "CQ zone",
    "ITU zone",
    "Continent",
    "Locator",
    "Short path",
    "Long path",
    "DX local time",
    "DX time zone",
    "DX sunrise/sunset",
    "DX sun worked out at",
    "Home sunrise/sunset",
    "Sun at DX",
    "Sun at home",
    "Need",
    "Needed sunset",
};
static_assert(
    [] {
      for (const char* name : kPanelFieldNames) {
        if (name == nullptr) return false;
      }
      return true;
    }(),
    "every field has its name");

using PanelTexts = std::array<std::string, kPanelFieldCount>;

// The panel for `target` (none: only the home's sun) seen from `home` at `instant`. `homeZone`
// gives the home's local day for its sunrise and sunset (none: the mean solar day of its
// longitude). Unknown values are empty texts. The texts are UTF-8:
//   short path  "297°  4313 mi  6941 km"
//   DX time     "2026-06-21 21:00 AWST", its zone "Australia/Perth" (empty for standard time
//               from cty.dat's offset, whose abbreviation the time carries: "UTC-5")
//   sun         "rise 21:42, set 09:18 UTC", "midnight sun", "polar night" (SunriseSunsetText)
//   its place   "locator QF56", "place of the zone Australia/Perth" (StationPlace::Text)
//   state       "day", "grey line (dawn)", "grey line (dusk)", "night" (SunStateWayText)
PanelTexts DescribeTarget(const std::optional<DxTarget>& target, const GeoPoint& home,
                          const std::optional<DxZone>& homeZone, std::chrono::sys_seconds instant);

// "34°  5404 mi  8697 km  IO91wm": a point of the map as the status line shows it.
std::string PointText(const GeoPoint& home, const GeoPoint& place);

// The map in words, for a screen reader: "target VK6ABC (Australia), short path 260 degrees 8201
// miles, long path 80 degrees, night at the DX, day at home"; without a target "no target, day at
// home". The DX state is the sun's at the place the panel works the DX sun out for.
std::string SpokenMap(const std::optional<DxTarget>& target, const GeoPoint& home,
                      std::chrono::sys_seconds instant);

// A bearing chosen with the keys (degrees from north, clockwise, 0..359): "261°" as the readout
// shows it, "bearing 261 degrees" as the map's description says it.
std::string BearingText(int bearing);
std::string SpokenBearing(int bearing);

}  // namespace bazvik
