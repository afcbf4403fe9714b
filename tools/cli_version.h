// The version line that bazvik-cli and each of its commands print for --version.
#pragma once

#include <string_view>

inline constexpr std::string_view kCliVersion = "bazvik-cli 1.0";
