// SPDX-License-Identifier: MIT
// Where a DX station is taken to be, and what placed it: its own locator, the position cty.dat
// gives its call, or the place of the time zone its call area decided. The one rule by which
// bazvik-cli sun and spots, the Spots window and the map window place a station.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/geo_point.h"
#include "cty/call_resolver.h"
#include "cty/entity_time_zone.h"

namespace bazvik {

// What placed a station, the most specific first.
enum class PlaceSource : std::uint8_t {
  kNone,     // neither a locator nor an entity: not placed
  kLocator,  // the centre of the station's own locator, a square or finer
  kEntry,    // the position that cty.dat's matching entry gives of its own (an =CALL entry)
  kZone,     // the principal place of the time zone that the call area decided (VK6: Perth)
  kEntity,   // the centre of the station's entity
};

struct StationPlace {
  PlaceSource source = PlaceSource::kNone;
  GeoPoint point;       // degrees, latitude positive north, longitude positive WEST
  std::string locator;  // for kLocator: the locator, blanks trimmed
  std::string zone;     // for kZone: the zone's name, "Australia/Perth"

  bool placed() const { return source != PlaceSource::kNone; }
  // "locator JO62qm", "position of the entry", "place of the zone Australia/Perth" or "centre of
  // the entity"; empty for kNone.
  std::string Text() const;
};

// The place of a station whose call cty.dat resolved to `answer`, with its own locator when one
// is known (empty: none). The first of these that is known places it:
//  1. the centre of the locator, when that is a square or finer (StationLocatorCentre: a field
//     alone is 20 x 10 degrees, no better than the entity);
//  2. the position the matching entry of cty.dat carries of its own;
//  3. given the call's time zone (`zone`), that zone's principal place when the call area
//     decided it: VK6 is Perth, VE7 Vancouver (areas that span zones, such as UA0, decide none);
//  4. the entity's centre.
// Headings and distances are worked out for the place without a zone, the place cty.dat gives
// (as bazvik-cli call gives them); the sun for the place with it, the most specific known.
StationPlace PlaceStation(const CallAnswer& answer, std::string_view locator,
                          const DxZone* zone = nullptr);

// A station known by its locator alone: placed there when it is a square or finer.
StationPlace PlaceByLocator(std::string_view locator);

}  // namespace bazvik
