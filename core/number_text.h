// SPDX-License-Identifier: MIT
// The rules by which every number of Bazvik becomes text and text becomes a number: coordinates
// in the data files, the settings file and the dialog, and the heading and distance on display.
// Used by the great-circle texts, the prefix query, the home location settings and dialog.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bazvik {

// Longest text that RealToText and LongToText ever give.
inline constexpr std::size_t kNumberTextMax = 15;

struct ParsedReal {
  double value = 0;                // 0 whenever errorPosition is not 0; never negative zero
  std::int16_t errorPosition = 0;  // 0: the whole text was a number; else 1-based failing index
};

// Reads a decimal number: leading blanks (code 32 only) skipped, optional sign glued to the
// number, digits with an optional point, optional exponent E/e[+-]digits within -63..63.
// Trailing characters, blanks included, are an error at their position. The value is the nearest
// double to the digits as written; a magnitude too large fails just after the number's last
// character, one too small gives 0. Only the first 255 characters are read.
//   ""      -> 0, position 1         "   " -> 0, position 4      "-" -> 0, position 2
//   "."     -> 0, position 0         "12 " -> 0, position 3      "1e-64" -> 0, position 6
ParsedReal ParseReal(std::string_view text);

// ParseReal's value with the position dropped: a text that is not a number gives 0.
double TextToReal(std::string_view text);

// Writes `value` with `decimals` places (at most 11 act), at most 11 significant digits
// (12 taken, those past them dropped, rounding half away from zero on the first digit not kept),
// left-padded with blanks to `width` (at most 15), then cut to 15 characters. The digits come
// from the exact decimal expansion of the double. A negative count of decimals acts as 0;
// negative zero writes as zero; infinities and NaN, which no reading gives, write "Inf", "-Inf"
// and "NaN".
//   (5.5, 6, 3) -> " 5.500"    (-0.0004, 6, 3) -> "-0.000"    (1e20, 6, 3) -> "100000000000000"
std::string RealToText(double value, std::int16_t width, std::int16_t decimals);

// Decimal digits of a 32-bit signed integer, a minus sign for negatives, nothing else.
std::string LongToText(std::int32_t value);

}  // namespace bazvik
