// SPDX-License-Identifier: MIT
// The home location: the position of the user's own station, from which every beam heading and
// distance is computed, and its keeping in the settings file BAZVIK.INI between runs. The
// application owns the one HomeLocation of a run; the home location dialog changes and saves it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/geo_point.h"
#include "core/result.h"

namespace bazvik {

// The settings record of the user's own station: its position, held as read or typed (no range
// is enforced). One type with every other position of the program.
using HomeLocation = GeoPoint;

// The settings file, handed to the private-profile service as a bare name, and its entries.
inline constexpr std::string_view kSettingsFileName = "BAZVIK.INI";
inline constexpr std::string_view kSettingsSection = "Bazvik";
inline constexpr std::string_view kLatitudeKey = "OwnLatitude";
inline constexpr std::string_view kLongitudeKey = "OwnLongitude";

// The built-in home, 34.517 degrees north and 118.017 degrees west. It exists only as these texts,
// read with TextToReal when needed.
inline constexpr std::string_view kDefaultLatitudeText = "34.517";
inline constexpr std::string_view kDefaultLongitudeText = "118.017";

// Room for a stored value: 15 characters and the terminator; a longer value arrives cut.
inline constexpr std::size_t kSettingsValueRoom = 16;

// Values are written as every coordinate is: width 6, 3 decimals (so 5.5 goes out as " 5.500").
inline constexpr std::int16_t kCoordinateTextMinWidth = 6;
inline constexpr std::int16_t kCoordinateTextDecimals = 3;

// A position given as text on a command line ("--home 51.5,0.1" of lookup and call, the ends of
// heading, the argument of home): "LAT,LON", two numbers by ParseReal's rules around one comma,
// or a Maidenhead locator for the centre of its square (a text that begins with a letter is read
// as a locator). When the text is neither, the Error says why in one line for the user: what a
// locator looks like, for a text that begins with a letter; otherwise the two forms.
Result<HomeLocation> ParseHomeLocation(std::string_view text);

// A home coordinate as the window shows it and every answer computes with it: width 6, 3
// decimals (" 5.500", "118.017").
std::string HomeCoordinateText(double degrees);

// The home location as displayed: each coordinate read back from HomeCoordinateText, so that
// 34.5174 / 118.0166 give what 34.517 / 118.017 give, in the window and in every command alike.
GeoPoint HomeAsDisplayed(const HomeLocation& home);

// The built-in home, read from its texts.
HomeLocation DefaultHomeLocation();

// Sets both fields from the settings file, read once: the two come from the same save, also while
// another program saves. A field whose entry is missing, empty or not wholly a number (ParseReal's
// error position not 0) takes its default; the two fall back independently. Never fails, shows
// nothing, creates no file.
void LoadHomeLocation(HomeLocation& home);

// Writes the latitude and the longitude, each with RealToText(value, 6, 3), in one replacement of
// the settings file: the file afterwards is the one that writing the latitude and then the
// longitude would give, and no reader, not even one in another program, sees one new value
// without the other. True when the pair was written; false when it was not, the file then being
// as it was (also when another program's write holds the file past the service's bound). The
// values in `home` are not changed.
bool SaveHomeLocation(const HomeLocation& home);

}  // namespace bazvik
