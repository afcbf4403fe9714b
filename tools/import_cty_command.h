// SPDX-License-Identifier: MIT
// `bazvik-cli import-cty`: turns a cty.dat into Bazvik's reference files WINCTY.TXT and
// TOLMAR.TXT. The dispatcher's command table refers to it.
#pragma once

#include <string_view>

#include "tools/command.h"

namespace bazvik {

inline constexpr std::string_view kImportCtyName = "import-cty";
inline constexpr std::string_view kImportCtySummary =
    "make WINCTY.TXT and TOLMAR.TXT from a cty.dat country file";

// Its grammar and its work, for the dispatcher.
extern const Command kImportCtyCommand;

}  // namespace bazvik
