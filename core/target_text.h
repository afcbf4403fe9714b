// SPDX-License-Identifier: MIT
// What a target typed on a command line names: a position, a locator or a callsign. bazvik-cli
// sun and turn and bazvik-map read their targets by it, so that a text means the same to each.
#pragma once

#include <cstdint>
#include <string_view>

namespace bazvik {

enum class TargetForm : std::uint8_t {
  kPosition,  // LAT,LON: the text holds a comma, which no callsign has
  kLocator,   // the whole text in a locator's shape: meant as one, refused when it is not one
  kCall,      // anything else: a callsign or a prefix (a word of two letters is a prefix)
};

// A locator is the whole text, 4 to 10 characters in pairs of letters and digits (FN31, JO62qm,
// IO91wm44), or one with a letter out of range (SN31, FN31zz). A text that only begins that way
// is a callsign (the special-event call GB13COL), and a word of two letters is a prefix (JA).
TargetForm FormOfTarget(std::string_view text);

}  // namespace bazvik
