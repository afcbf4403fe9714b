// SPDX-License-Identifier: MIT
// The sun in words: the states with and without the grey line's way, the events as UTC minutes
// (rounded, across midnight) or polar states, sunrise and sunset in short, and the refusals of
// the sun's input checks.
#include "core/sun_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>

#include "core/solar_position.h"

namespace {

using namespace std::chrono;
using namespace bazvik;  // NOLINT

// Adds the hours, minutes and seconds to the midnight that begins the civil date. For example,
// At(2026, 12, 31, 23, 59, 40) is 20 seconds before 2027 begins.
constexpr sys_seconds At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
  return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

// Dawn and dusk share the plain text "grey line". Only the way text says which one it is, while
// day and night read the same in both.
TEST(SunText, StatesReadTheSameEverywhereAndTheGreyLineMayTellItsWay) {
  const struct {
    SunState state;
    const char* text;
    const char* way;
  } rows[] = {
      {SunState::kDay, "day", "day"},
      {SunState::kDawn, "grey line", "grey line (dawn)"},
      {SunState::kDusk, "grey line", "grey line (dusk)"},
      {SunState::kNight, "night", "night"},
  };
  for (const auto& row : rows) {
    // The trace uses the way text because it differs on each of the four rows, which the plain
    // text does not.
    SCOPED_TRACE(row.way);
    EXPECT_EQ(SunStateText(row.state), row.text);
    EXPECT_EQ(SunStateWayText(row.state), row.way);
  }
}

TEST(SunText, EventsAreUtcMinutesRoundedOrTheirPolarState) {
  // Times round to the nearest minute: 19:25:29 drops to 19:25 and 19:25:30 goes up to 19:26.
  // 23:59:40 on 31 December carries through hour, day, month and year to 2027-01-01T00:00Z. The
  // polar rows hold a default time, and their text is the state alone.
  const struct {
    SunEvent event;
    const char* text;
  } rows[] = {
      {{SunEventState::kAt, At(2026, 6, 21, 19, 25, 29)}, "2026-06-21T19:25Z"},
      {{SunEventState::kAt, At(2026, 6, 21, 19, 25, 30)}, "2026-06-21T19:26Z"},
      {{SunEventState::kAt, At(2026, 12, 31, 23, 59, 40)}, "2027-01-01T00:00Z"},
      {{SunEventState::kMidnightSun, {}}, "midnight sun"},
      {{SunEventState::kPolarNight, {}}, "polar night"},
      {{SunEventState::kNoNight, {}}, "no night"},
      {{SunEventState::kNoTwilight, {}}, "no twilight"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(SunEventText(row.event), row.text);
  }
  // The clock text rounds the same way but drops the date, so the instant that rolls into 2027
  // reads only "00:00". Single-digit hours are padded, so 7:05 reads "07:05".
  EXPECT_EQ(UtcClockText(At(2026, 12, 31, 23, 59, 40)), "00:00");
  EXPECT_EQ(UtcClockText(At(2026, 6, 21, 7, 5, 0)), "07:05");
}

TEST(SunText, SunriseAndSunsetInShort) {
  SunTimes day;
  // The rise falls on the 20th and the set on the 21st, yet the short text gives only the two
  // clock times with one "UTC" at the end. So the set may read earlier than the rise. 21:42:10
  // rounds down to 21:42.
  day.sunrise = {SunEventState::kAt, At(2026, 6, 20, 21, 42, 10)};
  day.sunset = {SunEventState::kAt, At(2026, 6, 21, 9, 18, 0)};
  EXPECT_EQ(SunriseSunsetText(day), "rise 21:42, set 09:18 UTC");
  SunTimes polar;
  // When both events are in the same polar state, the text is that state alone, with no times.
  polar.sunrise = polar.sunset = {SunEventState::kPolarNight, {}};
  EXPECT_EQ(SunriseSunsetText(polar), "polar night");
  polar.sunrise = polar.sunset = {SunEventState::kMidnightSun, {}};
  EXPECT_EQ(SunriseSunsetText(polar), "midnight sun");
}

TEST(SunText, TheSunsInputChecksSayWhatIsWrong) {
  // The range is inclusive at both ends: the first second of 1900 and the last second of 2100
  // pass, and one second outside either end fails.
  EXPECT_TRUE(CheckSolarInstant(At(1900, 1, 1, 0, 0, 0)).ok());
  EXPECT_TRUE(CheckSolarInstant(At(2100, 12, 31, 23, 59, 59)).ok());
  for (const sys_seconds outside : {At(1899, 12, 31, 23, 59, 59), At(2101, 1, 1, 0, 0, 0)}) {
    const Result<void> checked = CheckSolarInstant(outside);
    // ASSERT rather than EXPECT, so that error() is read only on a failed result.
    ASSERT_FALSE(checked.ok());
    EXPECT_EQ(checked.error().message, "the sun is computed for the years 1900 to 2100 only");
  }
  // Latitude 90 with longitude -180 lies on the edge and is accepted. Both a latitude of 90.5 and
  // an infinite longitude are refused, and each message contains the latitude range.
  EXPECT_TRUE(CheckSolarPlace({90, -180}).ok());
  for (const GeoPoint place :
       {GeoPoint{90.5, 0}, GeoPoint{0, std::numeric_limits<double>::infinity()}}) {
    const Result<void> checked = CheckSolarPlace(place);
    ASSERT_FALSE(checked.ok());
    EXPECT_NE(checked.error().message.find("latitude from -90 to 90"), std::string::npos);
  }
}

}  // namespace
