// SPDX-License-Identifier: MIT
// The land of the Earth as rings on the sphere (Natural Earth's land polygons, by way of the
// world-atlas package), read from the compact files that scripts/fetch-map-data derives and the
// map library embeds. The map renderer fills them; tests ask whether a place is on land.
//
// The file, little-endian: the 8 bytes "BZVKLAND", a 32-bit format version (1), a 32-bit ring
// count, then for each ring a 32-bit point count and that many points, each a 32-bit latitude
// and a 32-bit longitude in units of 1e-5 degree (latitude positive north, longitude positive
// WEST). A ring's last point joins its first. The rings are taken by the even-odd rule: a place
// is on land when it lies inside an odd number of them, so holes (the Caspian Sea) need no
// orientation. Edges along the date line (|longitude| 180 at both ends) are cuts of polygons
// split there, not coastline.
#pragma once

#include <string_view>
#include <vector>

#include "core/geo_point.h"
#include "core/result.h"
#include "map/sphere_ring.h"

namespace bazvik {

struct LandOutline {
  std::vector<SphereRing> rings;
  std::size_t pointCount = 0;
};

// The two scales embedded: 1:50m for a map drawn large, 1:110m where it is drawn small.
enum class LandDetail { kMedium, kCoarse };

// Refused with a message when the bytes are not such a file, or are cut short.
Result<LandOutline> ReadLandOutline(std::string_view bytes);

// The embedded outline of that scale, read at its first use and kept for the program's life.
// Fails only when the program was built without its map data.
Result<const LandOutline*> BundledLandOutline(LandDetail detail);

// Whether a place is on land, on the sphere, by the even-odd rule. Exact on coastlines is
// whichever side the arithmetic falls.
bool IsOnLand(const LandOutline& land, GeoPoint place);
bool IsOnLand(const LandOutline& land, SphereVector place);

}  // namespace bazvik
