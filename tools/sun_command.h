// SPDX-License-Identifier: MIT
// `bazvik-cli sun`: the sun and the local time at the home station and at DX stations (callsigns,
// locators, positions): time zone, local time, sunrise, sunset, civil twilight and day, grey line
// or night. The dispatcher's command table refers to it.
#pragma once

#include <string_view>

#include "tools/command.h"

namespace bazvik {

inline constexpr std::string_view kSunName = "sun";
inline constexpr std::string_view kSunSummary =
    "local time, sunrise, sunset and grey line at home and at callsigns, locators or positions";

// Its grammar and its work, for the dispatcher.
extern const Command kSunCommand;

}  // namespace bazvik
