// SPDX-License-Identifier: MIT
// A point on the unit sphere as a three-dimensional vector, and the few operations the map's
// projection and clipping need. The map works on these rather than on latitude and longitude, so
// that the poles and the date line are ordinary places.
#pragma once

#include <cmath>

#include "core/geo_point.h"

namespace bazvik {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kRadiansPerDegree = kPi / 180;  // exact, unlike the great circle's figure

// x towards latitude 0, longitude 0; y towards latitude 0, longitude 90 EAST; z towards the North
// Pole. Not necessarily of unit length while being computed.
struct SphereVector {
  double x = 0;
  double y = 0;
  double z = 0;
};

inline SphereVector operator+(SphereVector a, SphereVector b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline SphereVector operator-(SphereVector a, SphereVector b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline SphereVector operator*(SphereVector a, double s) {
  return {a.x * s, a.y * s, a.z * s};
}
inline SphereVector operator-(SphereVector a) {
  return {-a.x, -a.y, -a.z};
}
inline double Dot(SphereVector a, SphereVector b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline SphereVector Cross(SphereVector a, SphereVector b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(SphereVector a) {
  return std::sqrt(Dot(a, a));
}
// `a` scaled to unit length; the zero vector stays zero.
inline SphereVector Normalised(SphereVector a) {
  const double length = Length(a);
  return length > 0 ? a * (1 / length) : a;
}
// The angle between two unit vectors, radians 0..pi; accurate near 0 and near pi alike.
inline double AngleBetween(SphereVector a, SphereVector b) {
  return std::atan2(Length(Cross(a, b)), Dot(a, b));
}

// Latitude positive north, longitude positive WEST, degrees, as every GeoPoint.
inline SphereVector VectorOf(GeoPoint point) {
  const double latitude = point.latitude * kRadiansPerDegree;
  const double longitudeEast = -point.longitude * kRadiansPerDegree;
  return {std::cos(latitude) * std::cos(longitudeEast),
          std::cos(latitude) * std::sin(longitudeEast), std::sin(latitude)};
}
inline GeoPoint GeoPointOf(SphereVector v) {
  const double latitude = std::atan2(v.z, std::hypot(v.x, v.y)) / kRadiansPerDegree;
  const double longitudeEast = std::atan2(v.y, v.x) / kRadiansPerDegree;
  return {latitude, longitudeEast == 0 ? 0.0 : -longitudeEast};
}

}  // namespace bazvik
