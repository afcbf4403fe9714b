// SPDX-License-Identifier: MIT
// `bazvik-cli heading`: beam heading and distance between two points of the user's choosing,
// computed as the window computes them for a country. The dispatcher's command table refers to it.
#pragma once

#include <span>
#include <string_view>

namespace bazvik {

inline constexpr std::string_view kHeadingName = "heading";
inline constexpr std::string_view kHeadingSummary =
    "beam heading and distance from a home position to any other position";

// Runs the command with the arguments after its name; returns the exit status.
int RunHeading(std::span<const std::string_view> args);

}  // namespace bazvik
