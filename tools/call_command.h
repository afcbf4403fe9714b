// SPDX-License-Identifier: MIT
// `bazvik-cli call`: whole callsigns as worked on the air, resolved by cty.dat's full rules, with
// headings and distances both ways round. The dispatcher's command table refers to it.
#pragma once

#include <string_view>

#include "tools/command.h"

namespace bazvik {

inline constexpr std::string_view kCallName = "call";
inline constexpr std::string_view kCallSummary =
    "entity, zones, headings and distances for whole callsigns by cty.dat's full rules";

// Its grammar and its work, for the dispatcher.
extern const Command kCallCommand;

}  // namespace bazvik
