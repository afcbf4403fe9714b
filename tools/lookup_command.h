// SPDX-License-Identifier: MIT
// `bazvik-cli lookup`: the window's five answers for texts given on the command line or read
// from standard input, for scripts and loggers. The dispatcher's command table refers to it.
#pragma once

#include <string_view>

#include "tools/command.h"

namespace bazvik {

inline constexpr std::string_view kLookupName = "lookup";
inline constexpr std::string_view kLookupSummary =
    "country, CQ zone, heading and distance for callsign prefixes, as the window shows them";

// Its grammar and its work, for the dispatcher.
extern const Command kLookupCommand;

}  // namespace bazvik
