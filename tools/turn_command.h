// SPDX-License-Identifier: MIT
// `bazvik-cli turn`: turns the antenna rotator, through Hamlib's rotctld, to a heading, a locator
// or the country of a callsign; or stops it. The dispatcher's command table refers to it.
#pragma once

#include <string_view>

#include "tools/command.h"

namespace bazvik {

inline constexpr std::string_view kTurnName = "turn";
inline constexpr std::string_view kTurnSummary =
    "turn the antenna rotator (Hamlib's rotctld) to a heading, a locator or a callsign";

// Its grammar and its work, for the dispatcher.
extern const Command kTurnCommand;

}  // namespace bazvik
