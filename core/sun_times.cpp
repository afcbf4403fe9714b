// SPDX-License-Identifier: MIT
#include "core/sun_times.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/solar_position.h"

namespace bazvik {
namespace {

using std::chrono::duration_cast;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using std::chrono::sys_days;
using std::chrono::sys_seconds;

constexpr double kDegree = std::numbers::pi / 180.0;    // radians per degree
constexpr double kSecondsPerDegreeOfHourAngle = 240.0;  // the Earth turns 360 degrees a day
constexpr hours kLargestUtcOffset{18};  // further than any clock on the Earth is from UTC
// Refinements of an event's time at the sun's place at that time. Each one takes the error
// from the sun's motion over hours to its motion over the previous correction: the third is
// below a second.
constexpr int kRefinements = 3;
// Seconds ahead the sun's elevation is looked at to tell dawn from dusk.
constexpr double kClimbProbeSeconds = 300.0;

double Fold180(double degrees) {
  double folded = std::fmod(degrees + 180.0, 360.0);
  if (folded < 0) folded += 360.0;
  return folded - 180.0;
}

using solar_detail::HourAngle;

// The sun's transit of the place's meridian nearest to `near` (seconds since 1970).
double Transit(double near, double longitudeWest) {
  double t = near;
  for (int i = 0; i < kRefinements; ++i) {
    const solar_detail::SunAtInstant sun = solar_detail::SunAt(t);
    t -= HourAngle(t, sun.equationOfTime, longitudeWest) * kSecondsPerDegreeOfHourAngle;
  }
  return t;
}

// The cosine of the hour angle at which the sun's centre stands at `elevation` degrees, for a
// declination; below -1 when the sun stays above that height all day, above 1 when it stays
// below. At a pole the sun's height does not depend on the hour angle: the sign alone tells.
double CosineOfEventHourAngle(double latitude, double declination, double elevation) {
  const double phi = latitude * kDegree;
  const double delta = declination * kDegree;
  const double numerator = std::sin(elevation * kDegree) - std::sin(phi) * std::sin(delta);
  const double denominator = std::cos(phi) * std::cos(delta);
  if (std::fabs(numerator) >= std::fabs(denominator)) return numerator < 0 ? -2.0 : 2.0;
  return numerator / denominator;
}

sys_seconds ToInstant(double unixSeconds) {
  return sys_seconds{seconds{static_cast<long long>(std::llround(unixSeconds))}};
}

// One pair of events, morning and evening, at an elevation: both at a time or both in the
// same state. The state is the one at transit, so that a day never has a sunrise without its
// sunset; the times are refined at the sun's place at each.
struct EventPair {
  SunEvent morning;
  SunEvent evening;
};

EventPair EventsAt(const GeoPoint& place, double transit, double declinationAtTransit,
                   double elevation, SunEventState alwaysAbove, SunEventState alwaysBelow) {
  const double cosAtTransit =
      CosineOfEventHourAngle(place.latitude, declinationAtTransit, elevation);
  if (cosAtTransit < -1.0) return {{alwaysAbove, {}}, {alwaysAbove, {}}};
  if (cosAtTransit > 1.0) return {{alwaysBelow, {}}, {alwaysBelow, {}}};

  EventPair pair;
  for (const double side : {-1.0, 1.0}) {  // -1 morning (east of the meridian), +1 evening
    double t = transit + side * std::acos(cosAtTransit) / kDegree * kSecondsPerDegreeOfHourAngle;
    for (int i = 0; i < kRefinements; ++i) {
      const solar_detail::SunAtInstant sun = solar_detail::SunAt(t);
      const double cosine =
          std::clamp(CosineOfEventHourAngle(place.latitude, sun.declination, elevation), -1.0, 1.0);
      const double wanted = side * std::acos(cosine) / kDegree;
      const double now = HourAngle(t, sun.equationOfTime, place.longitude);
      t += Fold180(wanted - now) * kSecondsPerDegreeOfHourAngle;
    }
    SunEvent& event = side < 0 ? pair.morning : pair.evening;
    event = {SunEventState::kAt, ToInstant(t)};
  }
  return pair;
}

}  // namespace

seconds SunTimes::DayLength() const {
  if (sunrise.state == SunEventState::kMidnightSun) return hours{24};
  if (!sunrise.happens() || !sunset.happens()) return seconds{0};
  return std::clamp(duration_cast<seconds>(sunset.time - sunrise.time), seconds{0},
                    duration_cast<seconds>(hours{24}));
}

minutes MeanSolarOffset(const GeoPoint& place) {
  // East is negative longitude, and a clock east of Greenwich is ahead of UTC.
  const double hoursAhead = std::round(-place.longitude / 15.0);
  return std::isfinite(hoursAhead)
             ? minutes{static_cast<int>(std::clamp(hoursAhead, -12.0, 12.0)) * 60}
             : minutes{0};
}

Result<SunTimes> SunTimesOn(const GeoPoint& place, std::chrono::year_month_day date,
                            minutes utcOffset) {
  if (!date.ok()) return Error{"no such date"};
  if (int{date.year()} < kFirstSolarYear || int{date.year()} > kLastSolarYear) {
    return *CheckSolarInstant(sys_seconds{sys_days{date}});
  }
  if (auto refusal = CheckSolarPlace(place)) return *refusal;
  if (utcOffset > kLargestUtcOffset || utcOffset < -kLargestUtcOffset) {
    return Error{"a clock is at most 18 hours from UTC"};
  }

  const sys_seconds localNoon = sys_days{date} + hours{12} - utcOffset;
  const double transit =
      Transit(static_cast<double>(localNoon.time_since_epoch().count()), place.longitude);
  const double declination = solar_detail::SunAt(transit).declination;

  SunTimes times;
  times.date = date;
  times.solarNoon = ToInstant(transit);
  const EventPair sun = EventsAt(place, transit, declination, kSunriseElevation,
                                 SunEventState::kMidnightSun, SunEventState::kPolarNight);
  times.sunrise = sun.morning;
  times.sunset = sun.evening;
  const EventPair twilight = EventsAt(place, transit, declination, kCivilTwilightElevation,
                                      SunEventState::kNoNight, SunEventState::kNoTwilight);
  times.civilDawn = twilight.morning;
  times.civilDusk = twilight.evening;
  return times;
}

Result<SunTimes> SunTimesOn(const GeoPoint& place, std::chrono::year_month_day date) {
  return SunTimesOn(place, date, MeanSolarOffset(place));
}

Result<SunState> SunStateAt(const GeoPoint& place, sys_seconds instant) {
  if (auto refusal = CheckSolarInstant(instant)) return *refusal;
  if (auto refusal = CheckSolarPlace(place)) return *refusal;
  const auto t = static_cast<double>(instant.time_since_epoch().count());
  const double elevation = solar_detail::ElevationAt(place, t);
  if (elevation > kSunriseElevation) return SunState::kDay;
  if (elevation <= kCivilTwilightElevation) return SunState::kNight;
  // The sun's height a little later tells its way; at a pole, where it moves over weeks rather
  // than hours, the same holds.
  const double later = solar_detail::ElevationAt(place, t + kClimbProbeSeconds);
  return later > elevation ? SunState::kDawn : SunState::kDusk;
}

}  // namespace bazvik
