// SPDX-License-Identifier: MIT
#include "core/sun_text.h"

#include <cstdio>

#include "core/utc_instant.h"

namespace bazvik {

namespace {

using std::chrono::days;
using std::chrono::minutes;

// Words for a state whose event does not happen; kAt breaks out to an empty view, and both callers
// come here only when happens() is false.
std::string_view PolarText(SunEventState state) {
  switch (state) {
    case SunEventState::kAt:
      break;
    case SunEventState::kMidnightSun:
      return "midnight sun";
    case SunEventState::kPolarNight:
      return "polar night";
    case SunEventState::kNoNight:
      return "no night";
    case SunEventState::kNoTwilight:
      return "no twilight";
  }
  return {};
}

}  // namespace

// Dawn and dusk both become "grey line"; day and night come from SunStateWayText.
std::string_view SunStateText(SunState state) {
  return IsGreyLine(state) ? "grey line" : SunStateWayText(state);
}

std::string_view SunStateWayText(SunState state) {
  switch (state) {
    case SunState::kDay:
      return "day";
    case SunState::kDawn:
      return "grey line (dawn)";
    case SunState::kDusk:
      return "grey line (dusk)";
    case SunState::kNight:
      // Breaking instead of returning lets the final return also answer a value outside the
      // enumeration.
      break;
  }
  return "night";
}

std::string UtcMinuteText(std::chrono::sys_seconds instant) {
  // Rounding, unlike MinuteText's flooring, gives the nearest minute: 19:24:30 prints as 19:25.
  return MinuteText(std::chrono::round<minutes>(instant), 'T') + "Z";
}

std::string UtcClockText(std::chrono::sys_seconds instant) {
  const auto minute = std::chrono::round<minutes>(instant);
  // The day is floored from the already rounded minute, so 23:59:40 becomes the next day's 00:00,
  // never 24:00.
  const std::chrono::hh_mm_ss clock{minute - std::chrono::floor<days>(minute)};
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()));
  return text;
}

std::string SunEventText(const SunEvent& event) {
  if (event.happens()) return UtcMinuteText(event.time);
  return std::string(PolarText(event.state));
}

std::string SunriseSunsetText(const SunTimes& sun) {
  // The sunrise's state stands for both events, since EventsAt gives the morning and evening the
  // same state.
  if (!sun.sunrise.happens()) return std::string(PolarText(sun.sunrise.state));
  return "rise " + UtcClockText(sun.sunrise.time) + ", set " + UtcClockText(sun.sunset.time) +
         " UTC";
}

}  // namespace bazvik
