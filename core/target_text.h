// SPDX-License-Identifier: MIT
// What a target typed on a command line names: a position, a locator or a callsign. bazvik-cli
// sun and turn and bazvik-map read their targets by it, so that a text means the same to each.
#pragma once

#include <cstdint>
#include <string_view>

namespace bazvik {

enum class TargetForm : std::uint8_t {
  kPosition,  // LAT,LON: the text holds a comma, which no callsign has
  kLocator,   // two letters and two digits first: meant as a locator, refused when it is not one
  kCall,      // anything else: a callsign or a prefix (a word of two letters is a prefix)
};

// Callsigns have a single digit after the letters of their prefix, so a text that begins with
// two letters and two digits is a locator (FN31, JO62qm), or a mistyped one (SN31, FN31pr2).
TargetForm FormOfTarget(std::string_view text);

}  // namespace bazvik
