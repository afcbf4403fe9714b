// SPDX-License-Identifier: MIT
// Headings for the rotator.
#include "station/beam_heading.h"

#include <array>
#include <charconv>
#include <cmath>

namespace bazvik {

namespace {

constexpr double kHalfTurn = 180;    // degrees
constexpr double kHundredths = 100;  // an azimuth is sent to the hundredth of a degree

}  // namespace

double LongPathHeading(double heading) {
  return heading < kHalfTurn ? heading + kHalfTurn : heading - kHalfTurn;
}

std::string AzimuthText(double azimuth) {
  const double hundredths = std::round(azimuth * kHundredths) / kHundredths;
  std::array<char, 64> buffer{};
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), hundredths);
  return error == std::errc{} ? std::string(buffer.data(), end) : std::string("?");
}

}  // namespace bazvik
