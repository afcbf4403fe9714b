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
// Refinements of the transit: the first moves from 12:00 on the local clock to the transit by
// the equation of time at noon, the second corrects that by the equation's change over the
// move (at most 15 seconds a half day); what is left is well below a second.
constexpr int kTransitRefinements = 2;
// Refinements of an event's time at the sun's place at that time. The first estimate takes the
// sun's declination at transit, hours away; one refinement takes the error from the sun's
// motion over those hours (minutes of time at most) to its motion over that correction
// (seconds), except within days of the polar states, where no refinement converges fast.
constexpr int kEventRefinements = 1;
// Seconds ahead the sun's elevation is looked at to tell dawn from dusk.
constexpr double kClimbProbeSeconds = 300.0;

double Fold180(double degrees) {
  double folded = std::fmod(degrees + 180.0, 360.0);
  if (folded < 0) folded += 360.0;
  return folded - 180.0;
}

using solar_detail::HourAngle;

// The sun's declination and equation of time over the two days around a moment, from three
// evaluations a day apart and the parabola through them. The day's events all lie within a day
// of the local noon they are sought around, and over two days the parabola is off by less than
// 0.0001 degree and 0.001 minute: far below the theory's own accuracy, at a fifth of the cost of
// evaluating the theory at each refinement.
class SunAroundNoon {
 public:
  explicit SunAroundNoon(double noon)
      : noon_(noon),
        before_(solar_detail::SunAt(noon - kSecondsPerDay)),
        at_(solar_detail::SunAt(noon)),
        after_(solar_detail::SunAt(noon + kSecondsPerDay)) {}

  solar_detail::SunAtInstant At(double t) const {
    const double u = (t - noon_) / kSecondsPerDay;  // days from noon, -1 to 1
    return {Parabola(u, before_.declination, at_.declination, after_.declination),
            Parabola(u, before_.equationOfTime, at_.equationOfTime, after_.equationOfTime)};
  }

 private:
  static constexpr double kSecondsPerDay = 86400.0;
  // The parabola through (-1, a), (0, b), (1, c), at u.
  static double Parabola(double u, double a, double b, double c) {
    return b + u * ((c - a) / 2 + u * ((a + c) / 2 - b));
  }
  double noon_;
  solar_detail::SunAtInstant before_, at_, after_;
};

// The sun's transit of the place's meridian nearest to the sun's noon reference.
double Transit(const SunAroundNoon& sun, double near, double longitudeWest) {
  double t = near;
  for (int i = 0; i < kTransitRefinements; ++i) {
    t -= HourAngle(t, sun.At(t).equationOfTime, longitudeWest) * kSecondsPerDegreeOfHourAngle;
  }
  return t;
}

// The cosine of the hour angle at which the sun's centre stands at an elevation, for a
// declination; below -1 when the sun stays above that height all day, above 1 when it stays
// below. At a pole the sun's height does not depend on the hour angle: the sign alone tells.
// The place's and the elevation's sines and cosines are worked out once a day.
class EventHourAngle {
 public:
  EventHourAngle(double latitude, double elevation)
      : sinPhi_(std::sin(latitude * kDegree)),
        cosPhi_(std::cos(latitude * kDegree)),
        sinElevation_(std::sin(elevation * kDegree)) {}

  double Cosine(double declination) const {
    const double delta = declination * kDegree;
    const double numerator = sinElevation_ - sinPhi_ * std::sin(delta);
    const double denominator = cosPhi_ * std::cos(delta);
    if (std::fabs(numerator) >= std::fabs(denominator)) return numerator < 0 ? -2.0 : 2.0;
    return numerator / denominator;
  }

 private:
  double sinPhi_, cosPhi_, sinElevation_;
};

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

EventPair EventsAt(const SunAroundNoon& sunOverDay, const GeoPoint& place, double transit,
                   double declinationAtTransit, double elevation, SunEventState alwaysAbove,
                   SunEventState alwaysBelow) {
  const EventHourAngle hourAngle(place.latitude, elevation);
  const double cosAtTransit = hourAngle.Cosine(declinationAtTransit);
  if (cosAtTransit < -1.0) return {{alwaysAbove, {}}, {alwaysAbove, {}}};
  if (cosAtTransit > 1.0) return {{alwaysBelow, {}}, {alwaysBelow, {}}};

  EventPair pair;
  const double halfArc = std::acos(cosAtTransit) / kDegree * kSecondsPerDegreeOfHourAngle;
  for (const double side : {-1.0, 1.0}) {  // -1 morning (east of the meridian), +1 evening
    double t = transit + side * halfArc;
    for (int i = 0; i < kEventRefinements; ++i) {
      const solar_detail::SunAtInstant sun = sunOverDay.At(t);
      const double cosine = std::clamp(hourAngle.Cosine(sun.declination), -1.0, 1.0);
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
    return CheckSolarInstant(sys_seconds{sys_days{date}}).error();
  }
  if (Result<void> checked = CheckSolarPlace(place); !checked) return checked.error();
  if (utcOffset > kLargestUtcOffset || utcOffset < -kLargestUtcOffset) {
    return Error{"a clock is at most 18 hours from UTC"};
  }

  const sys_seconds localNoon = sys_days{date} + hours{12} - utcOffset;
  const auto noon = static_cast<double>(localNoon.time_since_epoch().count());
  const SunAroundNoon sun(noon);
  const double transit = Transit(sun, noon, place.longitude);
  const double declination = sun.At(transit).declination;

  SunTimes times;
  times.date = date;
  times.solarNoon = ToInstant(transit);
  const EventPair horizon = EventsAt(sun, place, transit, declination, kSunriseElevation,
                                     SunEventState::kMidnightSun, SunEventState::kPolarNight);
  times.sunrise = horizon.morning;
  times.sunset = horizon.evening;
  const EventPair twilight = EventsAt(sun, place, transit, declination, kCivilTwilightElevation,
                                      SunEventState::kNoNight, SunEventState::kNoTwilight);
  times.civilDawn = twilight.morning;
  times.civilDusk = twilight.evening;
  return times;
}

Result<SunTimes> SunTimesOfLocalDay(const GeoPoint& place, std::chrono::local_seconds localTime,
                                    std::chrono::seconds utcOffset) {
  const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(localTime)};
  return SunTimesOn(place, date, std::chrono::duration_cast<minutes>(utcOffset));
}

Result<SunTimes> SunTimesOn(const GeoPoint& place, std::chrono::year_month_day date) {
  return SunTimesOn(place, date, MeanSolarOffset(place));
}

Result<SunState> SunStateAt(const GeoPoint& place, sys_seconds instant) {
  if (Result<void> checked = CheckSolarInstant(instant); !checked) return checked.error();
  if (Result<void> checked = CheckSolarPlace(place); !checked) return checked.error();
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
