// SPDX-License-Identifier: MIT
#include "core/solar_position.h"

#include <cmath>
#include <numbers>
#include <string>

namespace bazvik {
namespace {

using std::chrono::sys_days;
using std::chrono::year;

constexpr double kSecondsPerDay = 86400.0;
constexpr double kUnixEpochJulianDay = 2440587.5;  // Julian day of 1970-01-01 00:00 UTC
constexpr double kJ2000JulianDay = 2451545.0;      // Julian day of 2000-01-01 12:00 TT
constexpr double kDaysPerJulianCentury = 36525.0;
constexpr double kMinutesPerDegreeOfHourAngle = 4.0;  // the Earth turns 360 degrees in 1440 min

constexpr double kDegree = std::numbers::pi / 180.0;  // radians per degree

double Radians(double degrees) {
  return degrees * kDegree;
}
double Degrees(double radians) {
  return radians / kDegree;
}

// Degrees folded into [0, 360).
double Fold360(double degrees) {
  // std::fmod keeps the sign of its first argument, so -30 comes back as -30 and is lifted to 330,
  // while 725 gives 5.
  double folded = std::fmod(degrees, 360.0);
  if (folded < 0) folded += 360.0;
  return folded >= 360.0 ? 0.0 : folded;  // -1e-17 + 360 rounds to 360
}

// Degrees folded into [-180, 180).
double Fold180(double degrees) {
  // Shifting by 180 before folding maps 190 to Fold360(370) - 180 = -170, and 180 itself to -180,
  // so the upper end is never returned.
  return Fold360(degrees + 180.0) - 180.0;
}

// The first and the last instant the solar theory is used for, as seconds since 1970.
const std::chrono::sys_seconds kFirstInstant{sys_days{year{kFirstSolarYear} / 1 / 1}};
// The start of the year after kLastSolarYear, so the half-open test in CheckSolarInstant admits
// every second of the last year.
const std::chrono::sys_seconds kEndInstant{sys_days{year{kLastSolarYear + 1} / 1 / 1}};

// Elevation from the spherical triangle: cos zenith = sin(lat) sin(decl) + cos(lat) cos(decl)
// cos(hour angle); at latitude 0 with declination 0 and hour angle 0 this is 1, giving 90 degrees.
double Elevation(const GeoPoint& place, double declination, double hourAngle) {
  const double phi = Radians(place.latitude);
  const double delta = Radians(declination);
  double cosZenith = std::sin(phi) * std::sin(delta) +
                     std::cos(phi) * std::cos(delta) * std::cos(Radians(hourAngle));
  // Rounding can push the sum just past 1 or -1, where acos would return NaN.
  cosZenith = std::fmax(-1.0, std::fmin(1.0, cosZenith));
  return 90.0 - Degrees(std::acos(cosZenith));
}

// NOAA's approximation of atmospheric refraction, degrees, for a true elevation in degrees.
double Refraction(double elevation) {
  // The formula is in three elevation ranges and yields arc seconds; at elevation 0 the middle one
  // gives 1735 / 3600, about 0.48 degrees.
  if (elevation > 85.0) return 0.0;
  const double t = std::tan(Radians(elevation));
  double arcSeconds = 0;
  if (elevation > 5.0) {
    arcSeconds = 58.1 / t - 0.07 / (t * t * t) + 0.000086 / (t * t * t * t * t);
  } else if (elevation > -0.575) {
    arcSeconds =
        1735.0 +
        elevation * (-518.2 + elevation * (103.4 + elevation * (-12.79 + elevation * 0.711)));
  } else {
    // Here the tangent is negative, so the result is still a positive lift.
    arcSeconds = -20.774 / t;
  }
  return arcSeconds / 3600.0;
}

}  // namespace

namespace solar_detail {

// Minutes of the UTC day plus the equation of time give true solar minutes at Greenwich, 4 minutes
// per degree, minus 180 so solar noon is zero, then the place's longitude is taken off: at
// unixSeconds 43200 with equation 0 and longitude 0 this is 720 / 4 - 180 = 0. Before 1970 fmod is
// negative, a whole day (360 degrees) off, which Fold180 removes.
double HourAngle(double unixSeconds, double equationOfTime, double longitudeWest) {
  const double minutesOfDay = std::fmod(unixSeconds, kSecondsPerDay) / 60.0;
  const double trueSolarTimeAtGreenwich = minutesOfDay + equationOfTime;  // minutes
  return Fold180(trueSolarTimeAtGreenwich / kMinutesPerDegreeOfHourAngle - 180.0 - longitudeWest);
}

SunAtInstant SunAt(double unixSeconds) {
  // Days since 1970 moved onto the Julian day count, then centuries from kJ2000JulianDay:
  // unixSeconds 946728000 gives 10957.5 + 2440587.5 = 2451545, so t = 0.
  const double julianDay = unixSeconds / kSecondsPerDay + kUnixEpochJulianDay;
  const double t = (julianDay - kJ2000JulianDay) / kDaysPerJulianCentury;  // Julian centuries

  // The spreadsheet's columns, in its order and with its coefficients.
  const double meanLongitude = Fold360(280.46646 + t * (36000.76983 + t * 0.0003032));
  // Not folded: it is only used through its sine and cosine.
  const double meanAnomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
  const double eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
  const double m = Radians(meanAnomaly);
  // sin M, sin 2M and sin 3M from one sine and cosine (the double- and triple-angle formulas).
  const double sinM = std::sin(m);
  const double cosM = std::cos(m);
  const double sin2M = 2 * sinM * cosM;
  const double sin3M = sinM * (3 - 4 * sinM * sinM);
  const double equationOfCentre = sinM * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                                  sin2M * (0.019993 - 0.000101 * t) + sin3M * 0.000289;
  const double trueLongitude = meanLongitude + equationOfCentre;
  const double omega = Radians(125.04 - 1934.136 * t);  // the Moon's ascending node
  const double apparentLongitude = trueLongitude - 0.00569 - 0.00478 * std::sin(omega);
  const double meanObliquity =
      23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
  const double obliquity = Radians(meanObliquity + 0.00256 * std::cos(omega));
  // Declination is the asin of sin(obliquity) times sin(apparent longitude).
  const double declination =
      Degrees(std::asin(std::sin(obliquity) * std::sin(Radians(apparentLongitude))));

  // The equation of time comes out in radians; Degrees and 4 minutes per degree turn it into
  // minutes, and sin 4L0 reuses sin 2L0 and cos 2L0 by the double-angle formula.
  const double y = std::tan(obliquity / 2) * std::tan(obliquity / 2);
  const double l0 = Radians(meanLongitude);
  const double e = eccentricity;
  const double sin2L0 = std::sin(2 * l0);
  const double cos2L0 = std::cos(2 * l0);
  const double sin4L0 = 2 * sin2L0 * cos2L0;
  const double equationOfTime =
      kMinutesPerDegreeOfHourAngle * Degrees(y * sin2L0 - 2 * e * sinM + 4 * e * y * sinM * cos2L0 -
                                             0.5 * y * y * sin4L0 - 1.25 * e * e * sin2M);
  return {declination, equationOfTime};
}

// Geometric elevation only: no range checks and no refraction, unlike SunSeenFrom.
double ElevationAt(const GeoPoint& place, double unixSeconds) {
  const SunAtInstant sun = SunAt(unixSeconds);
  return Elevation(place, sun.declination,
                   solar_detail::HourAngle(unixSeconds, sun.equationOfTime, place.longitude));
}

}  // namespace solar_detail

Result<void> CheckSolarInstant(std::chrono::sys_seconds instant) {
  // Half-open: the first instant of kFirstSolarYear is admitted, kEndInstant is not.
  if (instant < kFirstInstant || instant >= kEndInstant) {
    return Error{"the sun is computed for the years " + std::to_string(kFirstSolarYear) + " to " +
                 std::to_string(kLastSolarYear) + " only"};
  }
  return Done();
}

Result<void> CheckSolarPlace(const GeoPoint& place) {
  // isfinite also rejects NaN; any finite longitude is accepted because HourAngle folds the
  // result.
  if (!std::isfinite(place.latitude) || !std::isfinite(place.longitude) ||
      std::fabs(place.latitude) > 90.0) {
    return Error{"a place needs a latitude from -90 to 90 degrees and a finite longitude"};
  }
  return Done();
}

Result<SolarPosition> SolarPositionAt(std::chrono::sys_seconds instant) {
  if (Result<void> checked = CheckSolarInstant(instant); !checked) return checked.error();
  // Seconds since 1970 in these years are far below 2^53, so the conversion is exact.
  const auto unixSeconds = static_cast<double>(instant.time_since_epoch().count());
  const solar_detail::SunAtInstant sun = solar_detail::SunAt(unixSeconds);
  SolarPosition position;
  position.declination = sun.declination;
  position.equationOfTime = sun.equationOfTime;
  position.subsolarPoint.latitude = sun.declination;
  // The sun is overhead where its hour angle is 0; fold 180 E (-180) to 180 W.
  double subsolarWest = solar_detail::HourAngle(unixSeconds, sun.equationOfTime, 0.0);
  // Fold180 never returns +180, only -180, which is turned to the west end here.
  if (subsolarWest == -180.0) subsolarWest = 180.0;
  position.subsolarPoint.longitude = subsolarWest;
  return position;
}

Result<SunInSky> SunSeenFrom(const GeoPoint& place, std::chrono::sys_seconds instant) {
  if (Result<void> checked = CheckSolarInstant(instant); !checked) return checked.error();
  if (Result<void> checked = CheckSolarPlace(place); !checked) return checked.error();
  const auto unixSeconds = static_cast<double>(instant.time_since_epoch().count());
  const solar_detail::SunAtInstant sun = solar_detail::SunAt(unixSeconds);
  const double hourAngle =
      solar_detail::HourAngle(unixSeconds, sun.equationOfTime, place.longitude);

  SunInSky sky;
  sky.elevation = Elevation(place, sun.declination, hourAngle);
  sky.apparentElevation = sky.elevation + Refraction(sky.elevation);
  // Measured from south towards west, then turned to be from north clockwise; atan2 keeps it
  // defined with the sun in the zenith and at the poles.
  const double phi = Radians(place.latitude);
  const double delta = Radians(sun.declination);
  const double h = Radians(hourAngle);
  // With the sun due south (hour angle 0, latitude above declination) the sine term is 0 and the
  // cosine term is sin(lat - decl) > 0, so atan2 gives 0 and the turn below makes it 180.
  const double fromSouth =
      std::atan2(std::sin(h) * std::cos(delta),
                 std::cos(h) * std::cos(delta) * std::sin(phi) - std::sin(delta) * std::cos(phi));
  sky.azimuth = Fold360(Degrees(fromSouth) + 180.0);
  return sky;
}

}  // namespace bazvik
