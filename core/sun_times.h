// SPDX-License-Identifier: MIT
// The sun's times of a place's local day: sunrise, sunset, civil dawn and dusk, each a UTC
// instant or the polar state that replaces it; and whether it is day, grey line or night at a
// place now. For the sun and local-time display of a DX station and the map's night shading.
//
// Sunrise and sunset are the moments the sun's centre is kSunriseElevation below the horizon
// (refraction and the sun's half-diameter, as almanacs use); civil dawn and dusk those at
// kCivilTwilightElevation. Each is found from the NOAA solar-calculator equations
// (solar_position.h) and refined at the moment it happens, as NOAA's calculator does: within a
// minute of that calculator between 65 S and 65 N, a few minutes nearer the poles, where the sun
// crosses the horizon at a shallow angle and any error in its height becomes minutes.
#pragma once

#include <chrono>
#include <cstdint>

#include "core/geo_point.h"
#include "core/result.h"

namespace bazvik {

// Degrees of the sun's centre below the horizon at sunrise and sunset: 34' of refraction and
// 16' of the sun's half-diameter.
inline constexpr double kSunriseElevation = -0.833;
// Degrees of the sun's centre below the horizon at civil dawn and dusk.
inline constexpr double kCivilTwilightElevation = -6.0;

// What became of one of the day's events.
enum class SunEventState : std::uint8_t {
  kAt,           // it happens, at `time`
  kMidnightSun,  // sunrise and sunset: the sun stays up all day
  kPolarNight,   // sunrise and sunset: the sun stays down all day
  kNoNight,      // civil dawn and dusk: the sun never goes 6 degrees below the horizon
  kNoTwilight,   // civil dawn and dusk: the sun never comes up to 6 degrees below the horizon
};

struct SunEvent {
  SunEventState state = SunEventState::kAt;
  std::chrono::sys_seconds time{};  // the UTC instant, when state is kAt; otherwise 0
  bool happens() const { return state == SunEventState::kAt; }
};

// One local day of a place. A midnight-sun day has no night either; a polar-night day may still
// have its civil twilight (dawn and dusk at), or none (kNoTwilight).
struct SunTimes {
  std::chrono::year_month_day date;    // the local date asked for
  std::chrono::sys_seconds solarNoon;  // the sun's transit of the place's meridian that day
  SunEvent sunrise;
  SunEvent sunset;
  SunEvent civilDawn;
  SunEvent civilDusk;
  // From sunrise to sunset: 24 h under the midnight sun, 0 in the polar night.
  std::chrono::seconds DayLength() const;
};

// The sun's times of `date` at `place`, that date being local to a clock `utcOffset` ahead of
// UTC (negative west of Greenwich): the day's events are those around the sun's transit nearest
// to 12:00 on that clock. Every time is a whole UTC instant, so a sunset after midnight UTC
// carries the next UTC date, and a sunrise east of the date line the previous one. Refused for a
// date that does not exist or is outside kFirstSolarYear..kLastSolarYear, a place not on the
// Earth, and an offset beyond 18 hours either way.
Result<SunTimes> SunTimesOn(const GeoPoint& place, std::chrono::year_month_day date,
                            std::chrono::minutes utcOffset);

// The same for the place's mean solar day: `utcOffset` the place's longitude in whole hours (15
// degrees to the hour), for a front end that knows no time zone.
Result<SunTimes> SunTimesOn(const GeoPoint& place, std::chrono::year_month_day date);

// The sun's times of the local day that holds the wall-clock time `localTime`, on a clock
// `utcOffset` ahead of UTC: what a front end shows for a place at an instant. Refused as above.
Result<SunTimes> SunTimesOfLocalDay(const GeoPoint& place, std::chrono::local_seconds localTime,
                                    std::chrono::seconds utcOffset);

// The whole hours of a place's longitude: 15 degrees to the hour, east ahead of UTC.
std::chrono::minutes MeanSolarOffset(const GeoPoint& place);

// Day, grey line or night at a place. The grey line is civil twilight: the sun's centre from
// kSunriseElevation down to kCivilTwilightElevation; dawn while the sun climbs, dusk while it
// sinks.
enum class SunState : std::uint8_t {
  kDay,    // the sun's centre above kSunriseElevation
  kDawn,   // grey line, the sun climbing
  kDusk,   // grey line, the sun sinking
  kNight,  // the sun's centre at or below kCivilTwilightElevation
};

inline bool IsGreyLine(SunState state) {
  return state == SunState::kDawn || state == SunState::kDusk;
}

// Refused as SunSeenFrom (solar_position.h).
Result<SunState> SunStateAt(const GeoPoint& place, std::chrono::sys_seconds instant);

}  // namespace bazvik
