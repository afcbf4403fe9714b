// SPDX-License-Identifier: MIT
// The value of --home, the home location given on the command line as LAT,LON or as a
// Maidenhead locator, or else the saved one. lookup, call, home, turn, sun and spots read it.
#pragma once

#include <optional>
#include <string_view>

#include "core/home_location.h"
#include "core/result.h"

namespace bazvik {

// The home location `value` names; otherwise an Error saying why it will not do, with the
// status kExitUsage.
Result<HomeLocation> ReadHomeOption(std::string_view value);

// The home location the window saved, as it loads it. When the settings file exists but cannot
// be read, says so on standard error as "bazvik-cli COMMAND: ..." (the window's default is used,
// as the window uses it).
HomeLocation SavedHome(std::string_view command);

// The home a command answers from: the one --home gave, else SavedHome.
HomeLocation GivenOrSavedHome(std::string_view command, const std::optional<HomeLocation>& given);

}  // namespace bazvik
