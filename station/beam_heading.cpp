// SPDX-License-Identifier: MIT
// Headings for the rotator.
#include "station/beam_heading.h"

#include <array>
#include <charconv>
#include <cmath>

#include "core/prefix_query.h"

namespace bazvik {

namespace {

constexpr double kHalfTurn = 180;    // degrees
constexpr double kHundredths = 100;  // an azimuth is sent to the hundredth of a degree
constexpr std::size_t kLongestHeadingDigits = 3;

}  // namespace

std::optional<int> HeadingOfDisplayText(std::string_view headingText) {
  if (headingText.size() <= kHeadingUnit.size() ||
      headingText.substr(headingText.size() - kHeadingUnit.size()) != kHeadingUnit) {
    return std::nullopt;
  }
  const std::string_view digits = headingText.substr(0, headingText.size() - kHeadingUnit.size());
  if (digits.size() > kLongestHeadingDigits) return std::nullopt;
  int heading = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    heading = heading * 10 + (c - '0');
  }
  if (heading > static_cast<int>(kLargestAzimuth)) return std::nullopt;
  return heading;
}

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
