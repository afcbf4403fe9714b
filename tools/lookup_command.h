// SPDX-License-Identifier: MIT
// `bazvik-cli lookup`: the window's five answers for texts given on the command line or read
// from standard input, for scripts and loggers. The dispatcher's command table refers to it.
#pragma once

#include <span>
#include <string_view>

namespace bazvik {

inline constexpr std::string_view kLookupName = "lookup";
inline constexpr std::string_view kLookupSummary =
    "country, CQ zone, heading and distance for callsign prefixes, as the window shows them";

// Runs the command with the arguments after its name; returns the exit status.
int RunLookup(std::span<const std::string_view> args);

}  // namespace bazvik
