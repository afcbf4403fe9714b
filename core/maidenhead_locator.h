// SPDX-License-Identifier: MIT
// Maidenhead grid locators (FN31, JO62qm, ...), the way radio amateurs name a station's place:
// a locator gives the centre of its square, a position gives its locator. bazvik-cli takes
// locators wherever it takes a home or target position, and prints the home's locator.
//
// Coordinates are decimal degrees, latitude positive north, longitude positive WEST (negative
// east), as everywhere in Bazvik; the grid itself counts eastward from 180 degrees west.
//
// A locator is made of pairs, each pair one step finer than the one before:
//   pair 1, field:               two letters A-R   20 x 10 degrees (longitude x latitude)
//   pair 2, square:              two digits 0-9     2 x 1 degree
//   pair 3, subsquare:           two letters A-X    5 x 2.5 minutes
//   pair 4, extended square:     two digits 0-9     30 x 15 seconds
//   pair 5, extended subsquare:  two letters A-X    1.25 x 0.625 seconds
// Letters are read in either case. In each pair the first character is the longitude's, the
// second the latitude's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/geo_point.h"

namespace bazvik {

// Lengths a locator may have: one to five pairs.
inline constexpr std::size_t kLocatorMinLength = 2;
inline constexpr std::size_t kLocatorMaxLength = 10;
// The length Bazvik shows a station's locator with: subsquare, about 9 x 5 km.
inline constexpr std::size_t kStationLocatorLength = 6;

// The shortest locator that places a station: a square, 2 x 1 degrees. A field alone (two
// letters) is 20 x 10 degrees, no closer than the centre of the station's entity, and a word of two
// letters is a prefix (JA is Japan) rather than a field.
inline constexpr std::size_t kShortestStationLocator = 4;

// What a locator looks like, for messages to the user that refuse a text.
inline constexpr std::string_view kLocatorFormHint =
    "a locator has 2, 4, 6, 8 or 10 characters in pairs: two letters A-R, two digits, "
    "two letters A-X, two digits, two letters A-X, such as FN31, JO62qm or IO91wm44";

// The centre of the square that `locator` names: 2, 4, 6, 8 or 10 characters of the pairs above,
// letters in either case, nothing else (no blanks). Nothing when the text is not a locator.
//   "JJ"   -> 5 N, 10 E (longitude -10)      "AA" -> 85 S, 170 W (latitude -85, longitude 170)
std::optional<GeoPoint> LocatorCentre(std::string_view locator);

// The centre of a station's own locator when that places the station: a locator (blanks around
// it ignored) of kShortestStationLocator characters or more. Nothing for a field alone, an empty
// text or a text that is no locator.
std::optional<GeoPoint> StationLocatorCentre(std::string_view locator);

// True when `text` is a locator that LocatorCentre reads.
bool IsLocator(std::string_view text);

// True when `text` begins with a letter A-Z or a-z: where a position may be written as numbers or
// as a locator, such a text is meant as a locator (and refused if it is not one).
bool LooksLikeLocator(std::string_view text);

// "'<text>' is not a locator: " and what a locator looks like, for messages to the user.
std::string LocatorProblem(std::string_view text);

// The locator of `length` characters (2, 4, 6, 8 or 10) of the square holding the point; letters
// of the field upper case, of the subsquares lower case ("FN31pr"). A point on a border belongs
// to the square to its north and east. The longitude is taken round the Earth as often as needed
// (190 W is 170 E; 180 W and 180 E both give field A). The North Pole, latitude 90, lies in the
// top row. Empty for another length, for a latitude beyond -90..90, and for infinite or NaN input.
std::string PositionToLocator(double latitude, double longitude, std::size_t length);

}  // namespace bazvik
