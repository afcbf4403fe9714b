// SPDX-License-Identifier: MIT
// Beam heading and distance along the great circle from the home station to a target, on a
// spherical Earth, with the exact constants and zero guards of Bazvik's number rules; and the
// long path (the other way round the same circle) and distances in kilometres beside them.
// Used by the prefix query (and the command-line tool) through HeadingAndDistanceText, and by
// bazvik-cli call through ShortAndLongPath.
//
// Positions are GeoPoints: decimal degrees, latitude positive north, longitude positive WEST
// (negative east). The longitude difference is home minus target, so a positive difference is a
// target to the east. Inputs are not range-checked.
//
// A target exactly on a pole, or across a longitude difference of exactly 180 degrees (the path
// over a pole), is due north or due south. Infinite or NaN inputs, or a longitude difference that
// overflows, give heading and distance 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/geo_point.h"

namespace bazvik {

struct HeadingAndDistanceResult {
  std::int32_t heading = 0;   // whole degrees clockwise from true north, 0..360 (360 not folded)
  std::int32_t distance = 0;  // whole statute miles, truncated, 0..12428
};

HeadingAndDistanceResult HeadingAndDistance(GeoPoint home, GeoPoint target);

struct HeadingAndDistanceTexts {
  std::string heading;   // decimal digits, no unit word
  std::string distance;  // decimal digits, no unit word
};

// Reads the four coordinate texts with TextToReal (unreadable gives 0) and computes.
HeadingAndDistanceResult HeadingAndDistanceOfTexts(std::string_view homeLatitude,
                                                   std::string_view homeLongitude,
                                                   std::string_view targetLatitude,
                                                   std::string_view targetLongitude);

// HeadingAndDistanceOfTexts, with both results written with LongToText.
HeadingAndDistanceTexts HeadingAndDistanceText(std::string_view homeLatitude,
                                               std::string_view homeLongitude,
                                               std::string_view targetLatitude,
                                               std::string_view targetLongitude);

// The unit a distance is given in. Kilometres are the real distance in miles times
// kKilometresPerMile, truncated: not the truncated miles converted.
enum class DistanceUnit { kMiles, kKilometres };
inline constexpr double kKilometresPerMile = 1.609344;  // kilometres per statute mile, exactly

struct GreatCirclePaths {
  HeadingAndDistanceResult shortPath;  // in miles exactly HeadingAndDistance's result
  HeadingAndDistanceResult longPath;   // heading 0..359; distance up to the circumference
};

// Both ways round the great circle from home to target. The long path's heading is the short
// path's plus 180, folded into 0..359 (a short heading of 0 or 360 gives 180); its real distance
// is the circumference of the sphere (360 degrees of arc by the same figures, 24857.28 miles)
// minus the short path's real distance, and is then truncated like every distance. Inputs that
// make the short path 0, 0 through the non-finite guard give a long path of 0, 0 too.
GreatCirclePaths ShortAndLongPath(GeoPoint home, GeoPoint target, DistanceUnit unit);

}  // namespace bazvik
