// SPDX-License-Identifier: MIT
// tzdata's list of zones with the countries that keep them and the place each is named after
// (zone.tab), read into memory, and the zone nearest a position. The local time at a DX station
// (entity_time_zone.h) picks a country's zone with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/geo_point.h"
#include "core/result.h"

namespace bazvik {

// Where tzdata is installed on Debian and most other systems.
inline constexpr std::string_view kZoneInfoFolder = "/usr/share/zoneinfo";

struct ZoneTabRow {
  std::string country;  // ISO 3166-1 code, upper case
  std::string zone;     // "Europe/Oslo"
  GeoPoint place;       // the zone's principal place; longitude positive WEST
};

// Reads zone.tab's text: comment lines ('#') and blank lines skipped; each other line the
// country code, the place as +-DDMM+-DDDMM or +-DDMMSS+-DDDMMSS (north and EAST positive, as
// ISO 6709 writes it), the zone, and an optional comment, separated by tabs. Refused, with the
// line, when a line has not those fields.
Result<std::vector<ZoneTabRow>> ParseZoneTab(std::string_view text);

}  // namespace bazvik
