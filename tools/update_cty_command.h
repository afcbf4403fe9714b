// SPDX-License-Identifier: MIT
// `bazvik-cli update-cty`: brings the per-user data folder's country data up to date from the
// country-files project's cty.dat. The dispatcher's command table refers to it.
#pragma once

#include <string_view>

#include "tools/command.h"

namespace bazvik {

inline constexpr std::string_view kUpdateCtyName = "update-cty";
inline constexpr std::string_view kUpdateCtySummary =
    "download the current cty.dat and install it with its reference files as one set";

// Its grammar and its work, for the dispatcher.
extern const Command kUpdateCtyCommand;

}  // namespace bazvik
