// SPDX-License-Identifier: MIT
// The projection in the local frame of the home station: the distance is the angle from home,
// the bearing the direction of the point in the tangent plane at home.
#include "map/azimuthal_projection.h"

#include <cmath>

namespace bazvik {

AzimuthalProjection::AzimuthalProjection(GeoPoint home) : home_(home), up_(VectorOf(home)) {
  const double latitude = home.latitude * kRadiansPerDegree;
  const double longitudeEast = -home.longitude * kRadiansPerDegree;
  north_ = {-std::sin(latitude) * std::cos(longitudeEast),
            -std::sin(latitude) * std::sin(longitudeEast), std::cos(latitude)};
  east_ = {-std::sin(longitudeEast), std::cos(longitudeEast), 0};
}

MapPolar AzimuthalProjection::PolarOf(SphereVector point) const {
  MapPolar polar;
  polar.distance = AngleBetween(up_, point);
  polar.bearing = std::atan2(Dot(point, east_), Dot(point, north_));
  return polar;
}

PlanePoint AzimuthalProjection::PlaneOf(SphereVector point) const {
  // The sine and cosine of the bearing are the point's east and north parts over their length,
  // so one arctangent (the distance) is all the trigonometry a point needs.
  const double east = Dot(point, east_);
  const double north = Dot(point, north_);
  const double across = std::sqrt(east * east + north * north);
  if (across == 0) return {0, 0};  // home itself (the antipode has no bearing either)
  const double radius = std::atan2(across, Dot(point, up_)) / kPi;
  return {radius * east / across, radius * north / across};
}

SphereVector AzimuthalProjection::VectorAt(MapPolar polar) const {
  const SphereVector direction = north_ * std::cos(polar.bearing) + east_ * std::sin(polar.bearing);
  return up_ * std::cos(polar.distance) + direction * std::sin(polar.distance);
}

std::optional<GeoPoint> AzimuthalProjection::PositionOf(PlanePoint point) const {
  const double radius = std::hypot(point.x, point.y);
  if (!(radius <= 1)) return std::nullopt;
  return GeoPointOf(VectorAt({std::atan2(point.x, point.y), radius * kPi}));
}

}  // namespace bazvik
