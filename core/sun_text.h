// SPDX-License-Identifier: MIT
// The sun in words: day, grey line or night at a place, and the day's sunrise, sunset and civil
// twilight as UTC times or the polar state that replaces them. bazvik-cli sun and spots, the
// Spots window and the map window's panel all write the sun with these.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "core/sun_times.h"

namespace bazvik {

// "day", "grey line" or "night".
std::string_view SunStateText(SunState state);

// "day", "grey line (dawn)", "grey line (dusk)" or "night": the grey line with the sun's way.
std::string_view SunStateWayText(SunState state);

// "2026-06-21T19:25Z": a UTC instant to the nearest minute.
std::string UtcMinuteText(std::chrono::sys_seconds instant);

// "19:25": the clock of a UTC instant to the nearest minute.
std::string UtcClockText(std::chrono::sys_seconds instant);

// One of the day's events: its UTC instant as UtcMinuteText, or "midnight sun", "polar night",
// "no night" or "no twilight".
std::string SunEventText(const SunEvent& event);

// Sunrise and sunset in short: "rise 21:42, set 09:18 UTC", "midnight sun" or "polar night".
std::string SunriseSunsetText(const SunTimes& sun);

}  // namespace bazvik
