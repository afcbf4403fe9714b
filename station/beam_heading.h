// SPDX-License-Identifier: MIT
// The azimuth a rotator is sent for a beam heading: the long path the other way round the globe,
// and the words the user sees for it. The window's Turn Antenna command and bazvik-cli turn both
// use these, so both send the same azimuth.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bazvik {

// Azimuths are degrees clockwise from true north, 0 to 360 inclusive.
inline constexpr double kLargestAzimuth = 360;

// The heading the other way round: h + 180 below 180, else h - 180 (0 -> 180, 180 -> 0, 360 ->
// 180).
double LongPathHeading(double heading);

// An azimuth as the user reads it: whole degrees without decimals ("34"), otherwise up to two
// decimals without trailing zeros ("123.5"), as sent to the rotator.
std::string AzimuthText(double azimuth);

}  // namespace bazvik
