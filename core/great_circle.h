// Beam heading and distance along the great circle from the home station to a target, on a
// spherical Earth, with the exact constants and zero guards of Bazvik's number rules.
// Used by the prefix query (and the command-line tool) through HeadingAndDistanceText.
//
// Coordinates are decimal degrees: latitude positive north, longitude positive WEST (negative
// east). The longitude difference is home minus target, so a positive difference is a target to
// the east. Inputs are not range-checked.
//
// A target exactly on a pole, or across a longitude difference of exactly 180 degrees (the path
// over a pole), is due north or due south. Infinite or NaN inputs, or a longitude difference that
// overflows, give heading and distance 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct HeadingAndDistanceResult {
  std::int32_t heading = 0;   // whole degrees clockwise from true north, 0..360 (360 not folded)
  std::int32_t distance = 0;  // whole statute miles, truncated, 0..12428
};

HeadingAndDistanceResult HeadingAndDistance(double homeLatitude, double homeLongitude,
                                            double targetLatitude, double targetLongitude);

struct HeadingAndDistanceTexts {
  std::string heading;   // decimal digits, no unit word
  std::string distance;  // decimal digits, no unit word
};

// Reads the four coordinate texts with TextToReal (unreadable gives 0), computes, and writes both
// results with LongToText.
HeadingAndDistanceTexts HeadingAndDistanceText(std::string_view homeLatitude,
                                               std::string_view homeLongitude,
                                               std::string_view targetLatitude,
                                               std::string_view targetLongitude);
