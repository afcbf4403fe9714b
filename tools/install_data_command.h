// SPDX-License-Identifier: MIT
// `bazvik-cli install-data`: installs a folder of reference files (the ones a package ships) into
// the data folder as one set when their edition is newer. bazvik-launch runs it at every start;
// the dispatcher's command table refers to it.
#pragma once

#include <string_view>

#include "tools/command.h"

namespace bazvik {

inline constexpr std::string_view kInstallDataName = "install-data";
inline constexpr std::string_view kInstallDataSummary =
    "install a folder's reference files as one set when their edition is newer";

// Its grammar and its work, for the dispatcher.
extern const Command kInstallDataCommand;

}  // namespace bazvik
