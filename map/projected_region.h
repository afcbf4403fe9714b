// SPDX-License-Identifier: MIT
// Rings on the sphere turned into painter paths on the azimuthal map, correct everywhere: near
// the antipode, which the projection spreads over the whole rim, a ring is clipped against a
// small cap round it and closed along the rim, so that land round the antipode shows as a thin
// crescent at the rim and nothing is smeared across the disc. The map renderer projects the land,
// the night and the graticule with it.
#pragma once

#include <QPainterPath>
#include <span>

#include "map/azimuthal_projection.h"
#include "map/sphere_ring.h"

namespace bazvik {

// Where on the paint device the map disc lies, and how finely curves are followed.
struct DiscGeometry {
  double radius = 1;        // pixels from the centre to the rim; the centre is at (0, 0)
  double tolerance = 0.25;  // pixels a drawn chord may stray from the true curve
};

// A map position of the plane in disc pixels: x to the right (east at home), y DOWN.
inline QPointF DiscPoint(PlanePoint point, double radius) {
  return {point.x * radius, -point.y * radius};
}

struct ProjectedRegion {
  QPainterPath fill;     // the region, for the even-odd rule; empty for lines
  QPainterPath outline;  // the drawn edges (coastline), as open polylines
};

// Projects closed rings that bound a region by the even-odd rule (the land, the night).
// `centreInside` says whether home lies in the region; it fixes the one thing the projection
// cannot tell, whether the region takes the rim round the antipode.
ProjectedRegion ProjectRegion(const AzimuthalProjection& projection,
                              std::span<const SphereRing> rings, bool centreInside,
                              const DiscGeometry& disc);

// Projects lines (or rings) only as outlines: the graticule, a great circle.
QPainterPath ProjectLines(const AzimuthalProjection& projection, std::span<const SphereRing> lines,
                          const DiscGeometry& disc);

}  // namespace bazvik
