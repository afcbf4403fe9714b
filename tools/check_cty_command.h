// SPDX-License-Identifier: MIT
// `bazvik-cli check-cty`: measures reference files against the cty.dat they were made from, on a
// list of callsigns such as MASTER.SCP. The dispatcher's command table refers to it; the data
// update script runs it after each import.
#pragma once

#include <string_view>

#include "tools/command.h"

namespace bazvik {

inline constexpr std::string_view kCheckCtyName = "check-cty";
inline constexpr std::string_view kCheckCtySummary =
    "compare the reference files with cty.dat's answers for a list of callsigns";

// Its grammar and its work, for the dispatcher.
extern const Command kCheckCtyCommand;

}  // namespace bazvik
