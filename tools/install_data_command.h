// SPDX-License-Identifier: MIT
// `bazvik-cli install-data`: installs a folder of reference files (the ones a package ships) into
// the data folder as one set when their edition is newer. bazvik-launch runs it at every start;
// the dispatcher's command table refers to it.
#pragma once

#include <span>
#include <string_view>

namespace bazvik {

inline constexpr std::string_view kInstallDataName = "install-data";
inline constexpr std::string_view kInstallDataSummary =
    "install a folder's reference files as one set when their edition is newer";

// Runs the command with the arguments after its name; returns the exit status.
int RunInstallData(std::span<const std::string_view> args);

}  // namespace bazvik
