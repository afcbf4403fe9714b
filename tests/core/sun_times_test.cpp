// SPDX-License-Identifier: MIT
// The sun's times and states: a table of places and days checked against the NOAA calculator's
// equations (figures from sun_reference.py beside this file, which writes those equations again
// independently and solves them the way NOAA's web calculator does), the polar states inside
// midnight sun and polar night, a sweep over latitudes and days for what must always hold, the
// day / grey line / night state against the times, and the refusals.
#include "core/sun_times.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "core/solar_position.h"

namespace {

using bazvik::SunEvent;
using bazvik::SunEventState;
using bazvik::SunState;
using bazvik::SunTimes;
using namespace std::chrono;
// GeoPoint: global today, in namespace bazvik once every part of the tree is.
using namespace bazvik;  // NOLINT

// "2024-03-20 06:01:46", UTC.
sys_seconds Utc(const char* text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  EXPECT_EQ(std::sscanf(text, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s), 6) << text;
  return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
}

std::string Show(sys_seconds t) {
  const sys_days day = floor<days>(t);
  const year_month_day date{day};
  const hh_mm_ss<seconds> clock{t - day};
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld", int{date.year()},
                unsigned{date.month()}, unsigned{date.day()},
                static_cast<long long>(clock.hours().count()),
                static_cast<long long>(clock.minutes().count()),
                static_cast<long long>(clock.seconds().count()));
  return text;
}

// An expected event: a UTC time, or (nullptr) the state the sun is always above or below in.
struct Expected {
  const char* time;
  char always;  // 'U' up all day, 'D' down all day, 0 when `time` holds
};
constexpr Expected kUp{nullptr, 'U'};
constexpr Expected kDown{nullptr, 'D'};
Expected At(const char* time) {
  return {time, 0};
}

void ExpectEvent(const SunEvent& event, const Expected& expected, SunEventState up,
                 SunEventState down, seconds tolerance, const char* what) {
  SCOPED_TRACE(what);
  if (expected.always == 'U') {
    EXPECT_EQ(event.state, up);
  } else if (expected.always == 'D') {
    EXPECT_EQ(event.state, down);
  } else {
    ASSERT_EQ(event.state, SunEventState::kAt);
    const seconds off = event.time - Utc(expected.time);
    EXPECT_LE(abs(off), tolerance) << Show(event.time) << " expected " << expected.time;
  }
}

struct ReferenceRow {
  const char* place;
  double latitude;   // degrees north
  double longitude;  // degrees WEST
  int utcOffset;     // hours of the local clock ahead of UTC
  year_month_day date;
  Expected sunrise, sunset, civilDawn, civilDusk;
};

// Within 65 degrees of the equator the times hold to a minute, to 72 degrees to ten.
constexpr seconds kMidLatitudeTolerance{60};
constexpr seconds kHighLatitudeTolerance{600};
constexpr double kMidLatitudeLimit = 65;  // degrees

TEST(SunTimesOn, AgreesWithTheNoaaEquationsAtHandPickedPlaces) {
  const ReferenceRow rows[] = {
      // Equinoxes and solstices at Greenwich and on the equator.
      {"Greenwich", 51.4769, 0.0005, 0, 2024y / 3 / 20, At("2024-03-20 06:01:46"),
       At("2024-03-20 18:13:49"), At("2024-03-20 05:28:32"), At("2024-03-20 18:47:10")},
      {"Greenwich", 51.4769, 0.0005, 0, 2024y / 6 / 20, At("2024-06-20 03:42:38"),
       At("2024-06-20 20:20:48"), At("2024-06-20 02:54:56"), At("2024-06-20 21:08:30")},
      {"Greenwich", 51.4769, 0.0005, 0, 2024y / 12 / 21, At("2024-12-21 08:03:20"),
       At("2024-12-21 15:53:18"), At("2024-12-21 07:23:02"), At("2024-12-21 16:33:37")},
      {"Equator at 0 E", 0, 0, 0, 2024y / 3 / 20, At("2024-03-20 06:04:02"),
       At("2024-03-20 18:10:33"), At("2024-03-20 05:43:22"), At("2024-03-20 18:31:13")},
      {"Equator at 0 E", 0, 0, 0, 2024y / 9 / 22, At("2024-09-22 05:49:20"),
       At("2024-09-22 17:55:49"), At("2024-09-22 05:28:40"), At("2024-09-22 18:16:29")},
      // Quito: on the equator, west; its sunset at 23:16-23:24 UTC stays on the same date.
      {"Quito", -0.2299, 78.5249, -5, 2024y / 3 / 20, At("2024-03-20 11:18:04"),
       At("2024-03-20 23:24:35"), At("2024-03-20 10:57:24"), At("2024-03-20 23:45:14")},
      {"Quito", -0.2299, 78.5249, -5, 2024y / 6 / 20, At("2024-06-20 11:12:34"),
       At("2024-06-20 23:19:09"), At("2024-06-20 10:50:02"), At("2024-06-20 23:41:41")},
      {"Quito", -0.2299, 78.5249, -5, 2024y / 12 / 21, At("2024-12-21 11:08:22"),
       At("2024-12-21 23:16:41"), At("2024-12-21 10:45:50"), At("2024-12-21 23:39:14")},
      // Tromso: midnight sun with no night in June; polar night in December, with a civil
      // twilight around noon; an ordinary equinox day.
      {"Tromso", 69.6492, -18.9553, 1, 2024y / 6 / 21, kUp, kUp, kUp, kUp},
      {"Tromso", 69.6492, -18.9553, 1, 2024y / 12 / 21, kDown, kDown, At("2024-12-21 08:31:30"),
       At("2024-12-21 12:53:27")},
      {"Tromso", 69.6492, -18.9553, 1, 2024y / 3 / 20, At("2024-03-20 04:41:41"),
       At("2024-03-20 17:03:29"), At("2024-03-20 03:41:29"), At("2024-03-20 18:04:10")},
      // McMurdo: polar night without twilight in June, midnight sun in December.
      {"McMurdo", -77.8463, -166.6683, 12, 2024y / 6 / 21, kDown, kDown, kDown, kDown},
      {"McMurdo", -77.8463, -166.6683, 12, 2024y / 12 / 21, kUp, kUp, kUp, kUp},
      // Date-line islands, clocks 13 and 14 hours ahead: the morning is on the previous UTC date.
      {"Nuku'alofa", -21.1394, 175.2018, 13, 2024y / 1 / 15, At("2024-01-14 17:11:11"),
       At("2024-01-15 06:28:21"), At("2024-01-14 16:46:50"), At("2024-01-15 06:52:40")},
      {"Nuku'alofa", -21.1394, 175.2018, 13, 2024y / 7 / 15, At("2024-07-14 18:17:59"),
       At("2024-07-15 05:15:47"), At("2024-07-14 17:54:07"), At("2024-07-15 05:39:38")},
      {"Kiritimati", 1.8721, 157.4278, 14, 2024y / 3 / 20, At("2024-03-19 16:33:56"),
       At("2024-03-20 04:40:26"), At("2024-03-19 16:13:15"), At("2024-03-20 05:01:06")},
      // Western stations: the evening is on the next UTC date.
      {"Los Angeles", 34.0522, 118.2437, -7, 2024y / 6 / 20, At("2024-06-20 12:41:56"),
       At("2024-06-21 03:07:34"), At("2024-06-20 12:12:41"), At("2024-06-21 03:36:49")},
      {"Honolulu", 21.3069, 157.8583, -10, 2024y / 9 / 22, At("2024-09-22 16:20:27"),
       At("2024-09-23 04:26:56"), At("2024-09-22 15:58:16"), At("2024-09-23 04:49:07")},
      {"Sydney", -33.8688, -151.2093, 11, 2024y / 12 / 21, At("2024-12-20 18:40:53"),
       At("2024-12-21 09:05:41"), At("2024-12-20 18:11:43"), At("2024-12-21 09:34:51")},
      // Reykjavik, just inside 65 N: sunset after midnight UTC and no night at midsummer.
      {"Reykjavik", 64.1466, 21.9426, 0, 2024y / 6 / 20, At("2024-06-20 02:55:04"),
       At("2024-06-21 00:03:58"), kUp, kUp},
      {"Reykjavik", 64.1466, 21.9426, 0, 2024y / 12 / 21, At("2024-12-21 11:22:36"),
       At("2024-12-21 15:29:38"), At("2024-12-21 10:03:16"), At("2024-12-21 16:48:59")},
      // Utqiagvik, 71 N.
      {"Utqiagvik", 71.2906, 156.7887, -9, 2024y / 3 / 20, At("2024-03-20 16:21:25"),
       At("2024-03-21 04:49:39"), At("2024-03-20 15:15:49"), At("2024-03-21 05:55:51")},
      {"Utqiagvik", 71.2906, 156.7887, -9, 2024y / 10 / 1, At("2024-10-01 16:48:29"),
       At("2024-10-02 03:42:28"), At("2024-10-01 15:43:40"), At("2024-10-02 04:46:54")},
      // The first and the last day the solar theory is used for.
      {"40 N 80 E", 40, -80, 5, 1900y / 1 / 1, At("1900-01-01 02:02:08"), At("1900-01-01 11:25:07"),
       At("1900-01-01 01:31:41"), At("1900-01-01 11:55:34")},
      {"40 S 100 W", -40, 100, -7, 2100y / 12 / 31, At("2100-12-31 11:13:59"),
       At("2101-01-01 02:11:43"), At("2100-12-31 10:41:18"), At("2101-01-01 02:44:22")},
  };
  for (const ReferenceRow& row : rows) {
    SCOPED_TRACE(std::string(row.place) + " " + std::to_string(int{row.date.year()}) + "-" +
                 std::to_string(unsigned{row.date.month()}) + "-" +
                 std::to_string(unsigned{row.date.day()}));
    const auto times =
        bazvik::SunTimesOn({row.latitude, row.longitude}, row.date, hours{row.utcOffset});
    ASSERT_TRUE(times.ok()) << times.error().message;
    const seconds tolerance = std::fabs(row.latitude) <= kMidLatitudeLimit ? kMidLatitudeTolerance
                                                                           : kHighLatitudeTolerance;
    ExpectEvent(times->sunrise, row.sunrise, SunEventState::kMidnightSun,
                SunEventState::kPolarNight, tolerance, "sunrise");
    ExpectEvent(times->sunset, row.sunset, SunEventState::kMidnightSun, SunEventState::kPolarNight,
                tolerance, "sunset");
    ExpectEvent(times->civilDawn, row.civilDawn, SunEventState::kNoNight,
                SunEventState::kNoTwilight, tolerance, "civil dawn");
    ExpectEvent(times->civilDusk, row.civilDusk, SunEventState::kNoNight,
                SunEventState::kNoTwilight, tolerance, "civil dusk");
  }
}

// Well inside Tromso's midnight sun (about 20 May to 22 July) and polar night (about 27
// November to 15 January), every day has the state, whatever the clock the day is counted on.
TEST(SunTimesOn, GivesThePolarStatesOnEveryDayWellInsideThem) {
  const GeoPoint tromso{69.6492, -18.9553};
  for (sys_days day = sys_days{2024y / 6 / 1}; day <= sys_days{2024y / 7 / 10}; day += days{1}) {
    for (const hours offset : {hours{0}, hours{1}, hours{2}}) {
      const auto times = bazvik::SunTimesOn(tromso, year_month_day{day}, offset);
      ASSERT_TRUE(times.ok());
      EXPECT_EQ(times->sunrise.state, SunEventState::kMidnightSun) << Show(day);
      EXPECT_EQ(times->sunset.state, SunEventState::kMidnightSun) << Show(day);
      EXPECT_EQ(times->civilDusk.state, SunEventState::kNoNight) << Show(day);
      EXPECT_EQ(times->DayLength(), hours{24});
    }
  }
  for (sys_days day = sys_days{2024y / 12 / 5}; day <= sys_days{2025y / 1 / 5}; day += days{1}) {
    const auto times = bazvik::SunTimesOn(tromso, year_month_day{day}, hours{1});
    ASSERT_TRUE(times.ok());
    EXPECT_EQ(times->sunrise.state, SunEventState::kPolarNight) << Show(day);
    EXPECT_EQ(times->sunset.state, SunEventState::kPolarNight) << Show(day);
    // At 69.6 N the noon sun stays within 6 degrees of the horizon all winter.
    EXPECT_TRUE(times->civilDawn.happens()) << Show(day);
    EXPECT_TRUE(times->civilDusk.happens()) << Show(day);
    EXPECT_EQ(times->DayLength(), seconds{0});
  }
}

// What must hold on every day at every latitude: the events in their order around the sun's
// transit, day length within a day, and twilight states that agree with the sun's. (A day of
// polar night may have any of the twilight's states: near a pole in autumn the sun can stay
// between 0.833 and 6 degrees below the horizon all day, a day of grey line without night.)
TEST(SunTimesOn, KeepsItsInvariantsOverLatitudesAndDays) {
  for (int latitude = -89; latitude <= 89; latitude += 2) {
    for (const double longitude : {-170.0, -15.0, 0.0, 75.0, 179.5}) {
      const GeoPoint place{static_cast<double>(latitude), longitude};
      for (sys_days day = sys_days{2025y / 1 / 3}; day < sys_days{2026y / 1 / 1}; day += days{7}) {
        SCOPED_TRACE(std::to_string(latitude) + " " + std::to_string(longitude) + " " + Show(day));
        const auto result = bazvik::SunTimesOn(place, year_month_day{day});
        ASSERT_TRUE(result.ok());
        const SunTimes& t = *result;
        // The transit falls on the local day asked for.
        const seconds fromLocalMidnight =
            t.solarNoon + bazvik::MeanSolarOffset(place) - sys_seconds{day};
        EXPECT_GE(fromLocalMidnight, hours{0});
        EXPECT_LT(fromLocalMidnight, hours{24});
        EXPECT_EQ(t.sunrise.state, t.sunset.state);
        EXPECT_EQ(t.civilDawn.state, t.civilDusk.state);
        EXPECT_GE(t.DayLength(), seconds{0});
        EXPECT_LE(t.DayLength(), hours{24});
        if (t.sunrise.happens()) {
          EXPECT_LT(t.sunrise.time, t.solarNoon);
          EXPECT_LT(t.solarNoon, t.sunset.time);
          // Morning and afternoon are nearly mirror images about the transit, away from the
          // poles: there the sun's daily change of declination moves the horizon crossings by
          // hours.
          if (std::abs(latitude) <= kMidLatitudeLimit) {
            EXPECT_LE(abs((t.solarNoon - t.sunrise.time) - (t.sunset.time - t.solarNoon)),
                      minutes{5});
          }
          // The sun rises only where it also crosses 6 degrees below the horizon, or stays
          // above that all day.
          EXPECT_NE(t.civilDawn.state, SunEventState::kNoTwilight);
          if (t.civilDawn.happens()) {
            EXPECT_LT(t.civilDawn.time, t.sunrise.time);
            EXPECT_LT(t.sunset.time, t.civilDusk.time);
          }
        }
        if (t.sunrise.state == SunEventState::kMidnightSun) {
          EXPECT_EQ(t.civilDawn.state, SunEventState::kNoNight);
        }
      }
    }
  }
}

TEST(SunTimesOn, MirrorsTheHemispheresAtTheEquinox) {
  // Day lengths at the March equinox of 2025 (20 March), north against south: equal to within
  // the few minutes the sun's declination moves in a day.
  for (int latitude = 5; latitude <= 85; latitude += 5) {
    SCOPED_TRACE(latitude);
    const auto north = bazvik::SunTimesOn({double(latitude), 0}, 2025y / 3 / 20, hours{0});
    const auto south = bazvik::SunTimesOn({-double(latitude), 0}, 2025y / 3 / 20, hours{0});
    ASSERT_TRUE(north.ok() && south.ok());
    // Refraction and the sun's disc make both a little longer than 12 hours.
    EXPECT_GT(north->DayLength(), hours{12});
    EXPECT_GT(south->DayLength(), hours{12});
    EXPECT_LE(abs(north->DayLength() - south->DayLength()), minutes{latitude < 60 ? 3 : 12});
  }
}

TEST(SunStateAt, FollowsTheDaysTimes) {
  const GeoPoint greenwich{51.4769, 0.0005};
  // Sunrise 06:01:46, sunset 18:13:49, civil dawn 05:28:32, civil dusk 18:47:10 (table above).
  const struct {
    const char* instant;
    SunState state;
  } rows[] = {
      {"2024-03-20 00:00:00", SunState::kNight}, {"2024-03-20 05:20:00", SunState::kNight},
      {"2024-03-20 05:35:00", SunState::kDawn},  {"2024-03-20 05:58:00", SunState::kDawn},
      {"2024-03-20 06:05:00", SunState::kDay},   {"2024-03-20 12:00:00", SunState::kDay},
      {"2024-03-20 18:10:00", SunState::kDay},   {"2024-03-20 18:20:00", SunState::kDusk},
      {"2024-03-20 18:45:00", SunState::kDusk},  {"2024-03-20 18:55:00", SunState::kNight},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.instant);
    const auto state = bazvik::SunStateAt(greenwich, Utc(row.instant));
    ASSERT_TRUE(state.ok());
    EXPECT_EQ(*state, row.state);
    EXPECT_EQ(bazvik::IsGreyLine(*state),
              row.state == SunState::kDawn || row.state == SunState::kDusk);
  }
  // Midnight at Tromso in June is day; noon at McMurdo in June is night; noon at Tromso at
  // midwinter is the grey line (before its transit at about 10:42 UTC, dawn).
  EXPECT_EQ(*bazvik::SunStateAt({69.6492, -18.9553}, Utc("2024-06-21 23:00:00")), SunState::kDay);
  EXPECT_EQ(*bazvik::SunStateAt({-77.8463, -166.6683}, Utc("2024-06-21 00:00:00")),
            SunState::kNight);
  EXPECT_EQ(*bazvik::SunStateAt({69.6492, -18.9553}, Utc("2024-12-21 10:00:00")), SunState::kDawn);
  EXPECT_EQ(*bazvik::SunStateAt({69.6492, -18.9553}, Utc("2024-12-21 11:30:00")), SunState::kDusk);
}

TEST(SolarPositionAt, GivesAlmanacValues) {
  // Declination at the solstices and equinox of 2024 (instants from the astronomical almanac),
  // and the equation of time near its extremes (+16.4 min on 3 November, -14.2 min on 11
  // February), as tabulated in almanacs.
  const struct {
    const char* instant;
    double declination;     // degrees
    double equationOfTime;  // minutes
    double declinationSlack;
    double timeSlack;
  } rows[] = {
      {"2024-06-20 20:51:00", 23.44, -1.7, 0.01, 0.3},
      {"2024-12-21 09:21:00", -23.44, 1.9, 0.01, 0.3},
      {"2024-03-20 03:06:00", 0.0, -7.5, 0.01, 0.3},
      {"2024-11-03 12:00:00", -15.2, 16.45, 0.2, 0.1},
      {"2024-02-11 12:00:00", -14.1, -14.2, 0.2, 0.1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.instant);
    const auto sun = bazvik::SolarPositionAt(Utc(row.instant));
    ASSERT_TRUE(sun.ok());
    EXPECT_NEAR(sun->declination, row.declination, row.declinationSlack);
    EXPECT_NEAR(sun->equationOfTime, row.equationOfTime, row.timeSlack);
    EXPECT_DOUBLE_EQ(sun->subsolarPoint.latitude, sun->declination);
  }
  // On 3 November the sun is 16.4 minutes fast: at 12:00 UTC it has passed the Greenwich
  // meridian by 4.1 degrees and stands over 4.1 W (longitude +4.1, west positive); at 00:00 UTC
  // it stands over 175.9 E (longitude -175.9).
  const auto november = bazvik::SolarPositionAt(Utc("2024-11-03 12:00:00"));
  EXPECT_NEAR(november->subsolarPoint.longitude, 4.11, 0.03);
  const auto midnight = bazvik::SolarPositionAt(Utc("2024-11-03 00:00:00"));
  EXPECT_NEAR(midnight->subsolarPoint.longitude, -(180 - 4.11), 0.03);
}

TEST(SunSeenFrom, StandsSouthAtNoonAndRisesInTheEast) {
  const GeoPoint greenwich{51.4769, 0.0005};
  const auto noon = bazvik::SunSeenFrom(greenwich, Utc("2024-03-20 12:07:30"));
  ASSERT_TRUE(noon.ok());
  EXPECT_NEAR(noon->azimuth, 180, 0.2);
  // The sun crossed the equator at 03:06 UTC and is 0.15 degrees north at noon.
  EXPECT_NEAR(noon->elevation, 90 - 51.4769 + 0.15, 0.01);
  const auto morning = bazvik::SunSeenFrom(greenwich, Utc("2024-03-20 06:01:46"));
  EXPECT_NEAR(morning->elevation, bazvik::kSunriseElevation, 0.02);
  EXPECT_NEAR(morning->azimuth, 90, 1.5);
  // Refraction lifts the sun just below the horizon by NOAA's -20.774"/tan(e): 0.40 degrees at
  // e = -0.833.
  EXPECT_NEAR(morning->apparentElevation - morning->elevation, 0.397, 0.005);
  // South of the tropic the noon sun stands north.
  const auto sydney = bazvik::SunSeenFrom({-33.8688, -151.2093}, Utc("2024-06-20 01:57:00"));
  EXPECT_LT(std::min(sydney->azimuth, 360 - sydney->azimuth), 0.5);
}

TEST(SunRefusals, DatesOutsideTheTheoryAndPlacesOffTheEarth) {
  const GeoPoint somewhere{50, -10};
  for (const year_month_day date : {1899y / 12 / 31, 2101y / 1 / 1, 2025y / 2 / 30}) {
    const auto times = bazvik::SunTimesOn(somewhere, date, hours{0});
    EXPECT_FALSE(times.ok());
    EXPECT_FALSE(times.error().message.empty());
  }
  EXPECT_FALSE(bazvik::SolarPositionAt(Utc("1899-12-31 23:59:59")).ok());
  EXPECT_FALSE(bazvik::SolarPositionAt(Utc("2101-01-01 00:00:00")).ok());
  EXPECT_TRUE(bazvik::SolarPositionAt(Utc("2100-12-31 23:59:59")).ok());
  EXPECT_FALSE(bazvik::SunStateAt(somewhere, Utc("1850-06-01 12:00:00")).ok());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const GeoPoint place :
       {GeoPoint{91, 0}, GeoPoint{-90.5, 0}, GeoPoint{nan, 0}, GeoPoint{0, nan}}) {
    EXPECT_FALSE(bazvik::SunTimesOn(place, 2025y / 6 / 1, hours{0}).ok());
    EXPECT_FALSE(bazvik::SunSeenFrom(place, Utc("2025-06-01 00:00:00")).ok());
  }
  EXPECT_FALSE(bazvik::SunTimesOn(somewhere, 2025y / 6 / 1, hours{19}).ok());
}

}  // namespace
