// SPDX-License-Identifier: MIT
// A UTC minute written as "2026-06-21T12:00Z", as the --at option of bazvik-cli sun and of
// bazvik-map takes it: the one reader of that form; and the one writer of a minute's date and
// clock, for the sun's times, a zone's local time and a map's title.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "core/result.h"

namespace bazvik {

// The form, Y, M, D and H standing for digits and every other character for itself.
inline constexpr std::string_view kUtcInstantForm = "YYYY-MM-DDTHH:MMZ";

// The instant `text` names; refused, with a message that names the option `option` ("--at"),
// when it is not of the form, not a real date and time, or outside the years the sun's
// calculations are made for. The error's status is 0: the caller decides.
Result<std::chrono::sys_seconds> ReadUtcInstant(std::string_view option, std::string_view text);

// "2026-06-21T12:00" (`separator` 'T') or "2026-06-21 12:00" (' '): the date and the clock of the
// minute that holds `time`, its seconds cut off. A UTC instant, or a zone's wall clock.
std::string MinuteText(std::chrono::sys_seconds time, char separator);
std::string MinuteText(std::chrono::local_seconds time, char separator);

}  // namespace bazvik
