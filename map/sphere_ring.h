// SPDX-License-Identifier: MIT
// A line of points on the sphere, joined along great circles: a ring of a land polygon, the edge
// of the night, a meridian of the graticule. The land outlines are made of them and the map
// projects them.
#pragma once

#include <cstdint>
#include <vector>

#include "map/sphere_vector.h"

namespace bazvik {

struct SphereRing {
  std::vector<SphereVector> points;  // unit vectors
  // One per point: whether the edge from that point to the next is a line to draw (coastline),
  // rather than a cut where a polygon was split at the date line. Empty: every edge is drawn.
  std::vector<std::uint8_t> drawn;
  bool closed = true;  // a ring joins its last point to its first; a line does not

  bool EdgeDrawn(std::size_t from) const { return drawn.empty() || drawn[from] != 0; }
};

}  // namespace bazvik
