// SPDX-License-Identifier: MIT
// `bazvik-cli heading`: beam heading and distance between two points of the user's choosing,
// computed as the window computes them for a country. The dispatcher's command table refers to it.
#pragma once

#include <string_view>

#include "tools/command.h"

namespace bazvik {

inline constexpr std::string_view kHeadingName = "heading";
inline constexpr std::string_view kHeadingSummary =
    "beam heading and distance from a home position to any other position";

// Its grammar and its work, for the dispatcher.
extern const Command kHeadingCommand;

}  // namespace bazvik
