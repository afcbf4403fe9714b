// SPDX-License-Identifier: MIT
// What one picture of the azimuthal map shows: the home it is centred on, a target with its
// paths, the night at an instant, the distance unit and the rotator's headings. The map window
// and bazvik-map fill one in and hand it to the map renderer.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "core/geo_point.h"
#include "core/great_circle.h"

namespace bazvik {

struct MapScene {
  GeoPoint home;                   // the centre of the map
  std::optional<GeoPoint> target;  // marked, with its short and long path
  // The UTC instant whose night and grey line are shaded; none: no shading.
  std::optional<std::chrono::sys_seconds> instant;
  DistanceUnit unit = DistanceUnit::kMiles;  // of the distance rings
  std::optional<double> rotatorHeading;      // degrees from north: where the beam points now
  std::optional<double> wantedHeading;       // degrees from north: where it is to point
  std::string title;                         // one line above the map (UTF-8); empty: none
};

}  // namespace bazvik
