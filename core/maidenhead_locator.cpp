// SPDX-License-Identifier: MIT
// Maidenhead locators to positions and back.
//
// Both directions count in whole cells of the finest grid, that of ten characters: the globe is
// 1036800 such cells round (1.25 seconds of longitude each) and 1036800 from pole to pole
// (0.625 seconds of latitude each). A locator is a number written in the mixed radix of its pairs
// (18, 10, 24, 10, 24); a shorter locator stands for a block of finest cells. Working in whole
// cells keeps a position that was made from a locator's centre in that same locator.
#include "core/maidenhead_locator.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "core/ascii_text.h"

namespace bazvik {

namespace {

// How many parts each pair divides the one before it into, from the field down.
constexpr std::array<std::int64_t, kLocatorMaxLength / 2> kPairDivisions{18, 10, 24, 10, 24};
// Finest cells round the globe in longitude, and from pole to pole in latitude.
constexpr std::int64_t kFinestCells = std::int64_t{18} * 10 * 24 * 10 * 24;

constexpr double kLongitudeSpan = 360;  // degrees covered by the grid, from 180 W eastward
constexpr double kLatitudeSpan = 180;   // degrees covered by the grid, from the South Pole north
constexpr double kWestEdgeEast = -180;  // the grid's west edge, degrees EAST
constexpr double kSouthEdge = -90;      // the grid's south edge, degrees north
constexpr double kLatitudeLimit = 90;   // degrees; the poles

bool IsLetterUpTo(char c, char lastUpper) {
  const char lastLower = AsciiLower(lastUpper);
  return (c >= 'A' && c <= lastUpper) || (c >= 'a' && c <= lastLower);
}

// The value of a locator character in pair `pair` (0-based), or -1 when it does not belong there.
int CharacterValue(char c, std::size_t pair) {
  const bool letters = pair % 2 == 0;
  if (!letters) return IsDigit(c) ? c - '0' : -1;
  const char lastLetter = pair == 0 ? 'R' : 'X';
  if (!IsLetterUpTo(c, lastLetter)) return -1;
  return (c >= 'a') ? c - 'a' : c - 'A';
}

char CharacterOf(std::int64_t value, std::size_t pair) {
  if (pair % 2 == 1) return static_cast<char>('0' + value);
  return static_cast<char>((pair == 0 ? 'A' : 'a') + value);
}

bool IsLocatorLength(std::size_t length) {
  return length >= kLocatorMinLength && length <= kLocatorMaxLength && length % 2 == 0;
}

// The finest cell holding `degrees` counted from the grid's edge, over a span of `span` degrees.
std::int64_t FinestCell(double degreesFromEdge, double span) {
  const double cell = std::floor(degreesFromEdge * (static_cast<double>(kFinestCells) / span));
  if (cell < 0) return 0;
  if (cell >= static_cast<double>(kFinestCells)) return kFinestCells - 1;
  return static_cast<std::int64_t>(cell);
}

}  // namespace

std::optional<GeoPoint> LocatorCentre(std::string_view locator) {
  if (!IsLocatorLength(locator.size())) return std::nullopt;
  const std::size_t pairs = locator.size() / 2;
  std::int64_t east = 0;
  std::int64_t north = 0;
  std::int64_t cellsPerBlock = kFinestCells;
  for (std::size_t pair = 0; pair < pairs; ++pair) {
    const int eastValue = CharacterValue(locator[2 * pair], pair);
    const int northValue = CharacterValue(locator[2 * pair + 1], pair);
    if (eastValue < 0 || northValue < 0) return std::nullopt;
    east = east * kPairDivisions[pair] + eastValue;
    north = north * kPairDivisions[pair] + northValue;
    cellsPerBlock /= kPairDivisions[pair];
  }
  // The centre of the block, in half finest cells, is exact in a double.
  const auto centreInHalfCells = [cellsPerBlock](std::int64_t block) {
    return static_cast<double>(2 * block * cellsPerBlock + cellsPerBlock);
  };
  const double halfCells = static_cast<double>(2 * kFinestCells);
  const double eastDegrees = kWestEdgeEast + centreInHalfCells(east) * kLongitudeSpan / halfCells;
  const double latitude = kSouthEdge + centreInHalfCells(north) * kLatitudeSpan / halfCells;
  // Bazvik's longitudes are positive west. A centre never lies on 0 or 180, so no sign of zero
  // or choice of edge arises here.
  return GeoPoint{latitude, -eastDegrees};
}

std::optional<GeoPoint> StationLocatorCentre(std::string_view locator) {
  locator = TrimBlanks(locator);
  if (locator.size() < kShortestStationLocator) return std::nullopt;
  return LocatorCentre(locator);
}

bool IsLocator(std::string_view text) {
  return LocatorCentre(text).has_value();
}

bool LooksLikeLocator(std::string_view text) {
  return !text.empty() && IsLetter(text[0]);
}

std::string LocatorProblem(std::string_view text) {
  return "'" + std::string(text) + "' is not a locator: " + std::string(kLocatorFormHint);
}

std::string PositionToLocator(double latitude, double longitude, std::size_t length) {
  if (!IsLocatorLength(length) || !std::isfinite(latitude) || !std::isfinite(longitude) ||
      latitude < -kLatitudeLimit || latitude > kLatitudeLimit) {
    return {};
  }
  // Degrees east of the grid's west edge, taken round the globe into 0..360.
  double fromWestEdge = std::fmod(-longitude - kWestEdgeEast, kLongitudeSpan);
  if (fromWestEdge < 0) fromWestEdge += kLongitudeSpan;
  std::int64_t east = FinestCell(fromWestEdge, kLongitudeSpan);
  std::int64_t north = FinestCell(latitude - kSouthEdge, kLatitudeSpan);

  // Digits of the two numbers in the pairs' mixed radix, finest first.
  std::array<std::int64_t, kPairDivisions.size()> eastDigits{};
  std::array<std::int64_t, kPairDivisions.size()> northDigits{};
  for (std::size_t pair = kPairDivisions.size(); pair-- > 0;) {
    eastDigits[pair] = east % kPairDivisions[pair];
    northDigits[pair] = north % kPairDivisions[pair];
    east /= kPairDivisions[pair];
    north /= kPairDivisions[pair];
  }
  std::string locator;
  for (std::size_t pair = 0; pair < length / 2; ++pair) {
    locator += CharacterOf(eastDigits[pair], pair);
    locator += CharacterOf(northDigits[pair], pair);
  }
  return locator;
}

}  // namespace bazvik
