// SPDX-License-Identifier: MIT
// The value of --home, the home location given on the command line as LAT,LON or as a
// Maidenhead locator, or else the saved one. lookup, call and sun read it.
#pragma once

#include <optional>
#include <string_view>

#include "core/home_location.h"
#include "core/result.h"

namespace bazvik {

// The home location `value` names; otherwise an Error saying why it will not do, with the
// status kExitUsage.
Result<HomeLocation> ReadHomeOption(std::string_view value);

// The home a command answers from: the one --home gave, else the one the window saved.
HomeLocation GivenOrSavedHome(const std::optional<HomeLocation>& given);

}  // namespace bazvik
