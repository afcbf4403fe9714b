// SPDX-License-Identifier: MIT
// What one picture of the azimuthal map shows: the home it is centred on, a target with its
// paths, the night at an instant, the distance unit, the rotator's headings, and the operator's
// marks (entities by how far they stand in the log, needed stations heard, their count by
// bearing). The map window and bazvik-map fill one in and hand it to the map renderer.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/geo_point.h"
#include "core/great_circle.h"

namespace bazvik {

// What a mark on the map stands for.
enum class MapMarkKind : std::uint8_t {
  kNotWorked,    // an entity's centre: never worked
  kWorked,       // worked, not confirmed
  kConfirmed,    // confirmed
  kNeededHeard,  // a station the log needs, heard lately
};

struct MapMark {
  GeoPoint place;
  MapMarkKind kind = MapMarkKind::kNotWorked;
};

struct MapScene {
  GeoPoint home;                   // the centre of the map
  std::optional<GeoPoint> target;  // marked, with its short and long path
  // The UTC instant whose night and grey line are shaded; none: no shading.
  std::optional<std::chrono::sys_seconds> instant;
  DistanceUnit unit = DistanceUnit::kMiles;  // of the distance rings
  std::optional<double> rotatorHeading;      // degrees from north: where the beam points now
  std::optional<double> wantedHeading;       // degrees from north: where it is to point
  std::string title;                         // one line above the map (UTF-8); empty: none
  std::vector<MapMark> marks;                // drawn in order, under the target
  // How many needed stations lie in each bearing sector, the sectors evenly round the rim
  // clockwise, the first centred on north; a sector of 0 shows nothing. Empty: none.
  std::vector<int> sectorCounts;
};

}  // namespace bazvik
