// SPDX-License-Identifier: MIT
// `bazvik-cli call`: whole callsigns as worked on the air, resolved by cty.dat's full rules, with
// headings and distances both ways round. The dispatcher's command table refers to it.
#pragma once

#include <span>
#include <string_view>

namespace bazvik {

inline constexpr std::string_view kCallName = "call";
inline constexpr std::string_view kCallSummary =
    "entity, zones, headings and distances for whole callsigns by cty.dat's full rules";

// Runs the command with the arguments after its name; returns the exit status.
int RunCall(std::span<const std::string_view> args);

}  // namespace bazvik
