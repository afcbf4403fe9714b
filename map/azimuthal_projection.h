// SPDX-License-Identifier: MIT
// The azimuthal equidistant projection centred on the home station: every straight line from the
// centre is a great circle, its direction the beam heading and its length the distance, and the
// rim is the antipode. The map renderer draws with it; the map window reads a pointed place back.
#pragma once

#include <optional>

#include "core/geo_point.h"
#include "map/sphere_vector.h"

namespace bazvik {

// A place on the map as the projection sees it: heading and distance from home.
struct MapPolar {
  double bearing = 0;   // radians clockwise from true north, -pi..pi
  double distance = 0;  // radians of great-circle arc, 0 (home) .. pi (the antipode)
};

// A point of the map plane: the unit disc, x east, y NORTH (up), radius 1 the antipode.
struct PlanePoint {
  double x = 0;
  double y = 0;
};

class AzimuthalProjection {
 public:
  // At a pole every way is south (or north); there the direction of the home's own meridian
  // continued over the pole is taken as up, as it is for a home just short of the pole.
  explicit AzimuthalProjection(GeoPoint home);

  GeoPoint home() const { return home_; }
  SphereVector centre() const { return up_; }

  MapPolar PolarOf(SphereVector point) const;
  PlanePoint PlaneOf(SphereVector point) const;
  PlanePoint PlaneOf(GeoPoint point) const { return PlaneOf(VectorOf(point)); }
  // The point at that heading and distance from home.
  SphereVector VectorAt(MapPolar polar) const;
  // The place under a point of the plane; nothing beyond the rim.
  std::optional<GeoPoint> PositionOf(PlanePoint point) const;

 private:
  GeoPoint home_;
  SphereVector up_;     // home itself
  SphereVector north_;  // the local north at home, tangent to the sphere
  SphereVector east_;   // the local east at home
};

}  // namespace bazvik
