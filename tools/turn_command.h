// SPDX-License-Identifier: MIT
// `bazvik-cli turn`: turns the antenna rotator, through Hamlib's rotctld, to a heading, a locator
// or the country of a callsign; or stops it. The dispatcher's command table refers to it.
#pragma once

#include <span>
#include <string_view>

namespace bazvik {

inline constexpr std::string_view kTurnName = "turn";
inline constexpr std::string_view kTurnSummary =
    "turn the antenna rotator (Hamlib's rotctld) to a heading, a locator or a callsign";

// Runs the command with the arguments after its name; returns the exit status.
int RunTurn(std::span<const std::string_view> args);

}  // namespace bazvik
