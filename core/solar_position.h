// SPDX-License-Identifier: MIT
// Where the sun is at a UTC instant: its declination, the equation of time, the point where it
// stands overhead, and its elevation and azimuth seen from a place. The sun's times of day
// (sun_times.h) and the day / grey line / night state of a DX station are built on it.
//
// The equations are those of the NOAA Global Monitoring Laboratory's solar calculator (its
// spreadsheet "NOAA_Solar_Calculations_day.xls"), which follow Jean Meeus, "Astronomical
// Algorithms" (Willmann-Bell, 1991, chapters 24 and 27): a low-precision solar theory good to
// about 0.01 degree in position and a few seconds in the equation of time from 1800 to 2100.
// Universal time is used for terrestrial time (the difference, about a minute, is below that
// accuracy for the uses here).
//
// Coordinates are decimal degrees: latitude positive north, longitude positive WEST (negative
// east), as everywhere in Bazvik.
#pragma once

#include <chrono>

#include "core/geo_point.h"
#include "core/result.h"

namespace bazvik {

// The years the solar theory is used for; an instant outside them is refused.
inline constexpr int kFirstSolarYear = 1900;  // from 1 January, 00:00 UTC
inline constexpr int kLastSolarYear = 2100;   // to 31 December, 24:00 UTC

// The sun as seen from the centre of the Earth.
struct SolarPosition {
  double declination = 0;     // degrees north of the celestial equator
  double equationOfTime = 0;  // minutes: apparent solar time minus mean solar time
  GeoPoint subsolarPoint;     // where the sun is in the zenith (longitude positive west)
};

// The sun above a place's horizon.
struct SunInSky {
  // Degrees above the horizon of the sun's centre, without refraction: what the thresholds of
  // sunrise (-0.833) and civil twilight (-6) are measured against.
  double elevation = 0;
  // Degrees: the elevation an observer sees, lifted by the atmosphere's refraction (NOAA's
  // approximation after Saemundsson and Bennett).
  double apparentElevation = 0;
  double azimuth = 0;  // degrees clockwise from true north, 0 up to but not including 360
};

// Refused (with a message) for an instant before kFirstSolarYear or after kLastSolarYear.
Result<SolarPosition> SolarPositionAt(std::chrono::sys_seconds instant);

// Refused as SolarPositionAt, and for a latitude beyond -90..90 or a coordinate that is not a
// finite number. At the poles the azimuth is taken along the meridian of the given longitude.
Result<SunInSky> SunSeenFrom(const GeoPoint& place, std::chrono::sys_seconds instant);

// Refused, with the years, for an instant outside the solar theory's years.
Result<void> CheckSolarInstant(std::chrono::sys_seconds instant);
// Refused for a place that is not on the Earth.
Result<void> CheckSolarPlace(const GeoPoint& place);

namespace solar_detail {
// The sun's geocentric values without the range check, for the sun's times that call them many
// times over a day already checked: declination (degrees) and equation of time (minutes).
struct SunAtInstant {
  double declination;
  double equationOfTime;
};
SunAtInstant SunAt(double unixSeconds);
// The sun's hour angle at a place: degrees west of its meridian in [-180, 180), negative
// before the sun's transit.
double HourAngle(double unixSeconds, double equationOfTime, double longitudeWest);
// Elevation of the sun's centre (degrees, no refraction) and azimuth, from a place.
double ElevationAt(const GeoPoint& place, double unixSeconds);
}  // namespace solar_detail

}  // namespace bazvik
