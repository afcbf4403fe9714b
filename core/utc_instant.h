// SPDX-License-Identifier: MIT
// A UTC minute written as "2026-06-21T12:00Z", as the --at option of bazvik-cli sun and of
// bazvik-map takes it: the one reader of that form.
#pragma once

#include <chrono>
#include <string_view>

#include "core/result.h"

namespace bazvik {

// The form, Y, M, D and H standing for digits and every other character for itself.
inline constexpr std::string_view kUtcInstantForm = "YYYY-MM-DDTHH:MMZ";

// The instant `text` names; refused, with a message that names the option `option` ("--at"),
// when it is not of the form, not a real date and time, or outside the years the sun's
// calculations are made for. The error's status is 0: the caller decides.
Result<std::chrono::sys_seconds> ReadUtcInstant(std::string_view option, std::string_view text);

}  // namespace bazvik
