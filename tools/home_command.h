// SPDX-License-Identifier: MIT
// `bazvik-cli home`: shows the home location saved by the window, with its locator, or saves a new
// one as the window's home location dialog does. The dispatcher's command table refers to it.
#pragma once

#include <string_view>

#include "tools/command.h"

namespace bazvik {

inline constexpr std::string_view kHomeName = "home";
inline constexpr std::string_view kHomeSummary =
    "show or set the home location (latitude, longitude, locator) that the window uses";

// Its grammar and its work, for the dispatcher.
extern const Command kHomeCommand;

}  // namespace bazvik
