// SPDX-License-Identifier: MIT
// The local time at a DX station: the tz zone of a resolved call (its entity, its call area,
// its locator when one is known) or of a bare position, and the time, UTC offset and daylight
// saving there at a UTC instant. Daylight saving comes from the system's tz database (tzdata,
// read through the date library), never from a rule of ours. For front ends that show a DX
// station's time beside its heading and distance.
//
// A call's zone is decided by the first of these rules that gives one:
//  0. The entity's country keeps one zone, or the entity is mapped straight to a zone.
//  1. A locator of a square or finer (kShortestStationLocator): of the country's zones, the one
//     whose principal place is nearest.
//  2. The call area, where it names one region (VK6 Australia/Perth, VE7 America/Vancouver).
//  3. The position of the exact entry or override that matched, else the entity's position
//     (or the zone our table names for the entity as a whole): the nearest of the country's
//     zones.
//  4. No zone at all (an entity added to cty.dat after our table): standard time at cty.dat's
//     UTC offset, its sign turned round (cty.dat's 5.0 is UTC-5).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/geo_point.h"
#include "core/result.h"
#include "cty/call_resolver.h"
#include "cty/zone_tab.h"

namespace date {
class time_zone;
}

namespace bazvik {

// The rule that decided a zone.
enum class ZoneRule : std::uint8_t {
  kOnlyZone,        // the country has one zone, or the entity is mapped to one
  kLocator,         // the country's zone nearest the locator
  kCallArea,        // the call area names one region
  kEntryPosition,   // the country's zone nearest the exact entry's or override's position
  kEntityPosition,  // the country's zone nearest the entity's position, or the entity's zone
  kNearestZone,     // no call: the zone nearest the position, of all tzdata lists
  kCtyOffset,       // no zone: standard time from cty.dat
};

// A zone, once decided; keep it to ask for the time again.
struct DxZone {
  const date::time_zone* zone = nullptr;  // null for kCtyOffset
  std::string name;                       // "Europe/Oslo"; empty for kCtyOffset
  ZoneRule rule = ZoneRule::kOnlyZone;
  std::string subject;  // what the rule looked at: "NO", "JO59", "VK6", "prefix DL" ...
  std::chrono::minutes standardOffset{0};  // for kCtyOffset: the offset ahead of UTC
  // The zone's principal place as zone.tab gives it (Perth for Australia/Perth); none for
  // kCtyOffset and for a zone that zone.tab does not list.
  std::optional<GeoPoint> place;
  // "one zone for NO", "locator CM87", "call area VK6", "position of the entry",
  // "position of the entity", "nearest zone" or "standard time from cty.dat".
  std::string RuleText() const;
};

struct DxLocalTime {
  std::string zone;                      // tz name; empty for standard time from cty.dat
  std::chrono::local_seconds localTime;  // the wall clock there
  std::chrono::seconds utcOffset{0};     // local time minus UTC
  bool daylightSaving = false;
  std::string abbreviation;  // "CEST", "AEST", "+0530"; "UTC-5" from cty.dat
  ZoneRule rule = ZoneRule::kOnlyZone;
  std::string ruleText;  // DxZone::RuleText()
};

// The local time of instants from 1900 to 2100; before and after, refused.
inline constexpr int kFirstLocalTimeYear = 1900;
inline constexpr int kLastLocalTimeYear = 2100;

class DxTimeZones {
 public:
  // Reads zone.tab from `zoneInfoFolder` and checks that the tz database knows its zones.
  // Refused when zone.tab cannot be read or the tz database cannot be opened.
  static Result<DxTimeZones> Load(std::string_view zoneInfoFolder = kZoneInfoFolder);

  // The zone of a resolved call, and the locator of its station when one is known (empty:
  // none; a field alone decides nothing). Refused for a call without an entity and for a
  // locator that is not one.
  Result<DxZone> ZoneOfCall(const CallAnswer& call, std::string_view locator = {}) const;

  // The zone nearest a position, of all tzdata lists. Refused for a place not on the Earth.
  Result<DxZone> ZoneAt(const GeoPoint& place) const;
  // The same for a text: a locator, or "LAT,LON" in degrees (longitude positive WEST).
  Result<DxZone> ZoneAt(std::string_view locatorOrPosition) const;

  // The time in a zone at a UTC instant. tzdata's compiled files hold transitions up to 2037;
  // a later instant takes the rules of the equal calendar year before then (same weekday of 1
  // January, same leap day), so daylight saving goes on as now ruled.
  static Result<DxLocalTime> LocalTime(const DxZone& zone, std::chrono::sys_seconds instant);

  // ZoneOfCall followed by LocalTime.
  Result<DxLocalTime> LocalTimeOfCall(const CallAnswer& call, std::string_view locator,
                                      std::chrono::sys_seconds instant) const;

  // The zones tzdata lists for a country, in zone.tab's order; empty for an unknown code.
  std::vector<std::string> ZonesOfCountry(std::string_view country) const;

 private:
  struct Zone {
    const date::time_zone* zone;
    std::string name;
    std::string country;
    GeoPoint place;
    // The place as a unit vector from the Earth's centre: the nearest zone is the one whose
    // vector is most nearly the position's, found without a trigonometric call per zone.
    double x, y, z;
  };
  const Zone* Nearest(const GeoPoint& place, std::string_view country) const;
  // The zone of that name as zone.tab lists it; null when it lists none.
  const Zone* Named(std::string_view name) const;
  DxZone Decided(const date::time_zone* zone, std::string_view name, ZoneRule rule,
                 std::string subject) const;

  std::vector<Zone> zones_;
  // Per country, the indexes of its zones in zones_.
  std::unordered_map<std::string, std::vector<std::size_t>> byCountry_;
};

}  // namespace bazvik
