// SPDX-License-Identifier: MIT
// The version line that bazvik-cli and each of its commands print for --version. The number is
// the project's own (CMakeLists.txt), handed in by the build.
#pragma once

#include <string_view>

#ifndef BAZVIK_VERSION
#error "BAZVIK_VERSION is set by the build"
#endif

namespace bazvik {

inline constexpr std::string_view kCliVersion = "bazvik-cli " BAZVIK_VERSION;

}  // namespace bazvik
