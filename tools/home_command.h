// SPDX-License-Identifier: MIT
// `bazvik-cli home`: shows the home location saved by the window, with its locator, or saves a new
// one as the window's home location dialog does. The dispatcher's command table refers to it.
#pragma once

#include <span>
#include <string_view>

namespace bazvik {

inline constexpr std::string_view kHomeName = "home";
inline constexpr std::string_view kHomeSummary =
    "show or set the home location (latitude, longitude, locator) that the window uses";

// Runs the command with the arguments after its name; returns the exit status.
int RunHome(std::span<const std::string_view> args);

}  // namespace bazvik
