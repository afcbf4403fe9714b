// SPDX-License-Identifier: MIT
// `bazvik-cli import-cty`: turns a cty.dat into Bazvik's reference files WINCTY.TXT and
// TOLMAR.TXT. The dispatcher's command table refers to it.
#pragma once

#include <span>
#include <string_view>

namespace bazvik {

inline constexpr std::string_view kImportCtyName = "import-cty";
inline constexpr std::string_view kImportCtySummary =
    "make WINCTY.TXT and TOLMAR.TXT from a cty.dat country file";

// Runs the command with the arguments after its name; returns the exit status.
int RunImportCty(std::span<const std::string_view> args);

}  // namespace bazvik
