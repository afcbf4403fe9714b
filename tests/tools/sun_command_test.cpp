// SPDX-License-Identifier: MIT
// bazvik-cli sun, run as a program on the bundled cty.dat and the system's tz database: the zone,
// local time and daylight saving of callsigns, locators and positions, the polar states of the
// sun's times, the home station's line first, targets from standard input, and the refusals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/cli_run.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using SunCommand = CliTest;

const std::string kBundledCty = std::string(BAZVIK_SOURCE_DIR) + "/data/cty.dat";

// The tab-separated columns of one line.
std::vector<std::string> Columns(const std::string& line) {
  std::vector<std::string> columns;
  std::stringstream in(line);
  std::string column;
  while (std::getline(in, column, '\t')) columns.push_back(column);
  if (!line.empty() && line.back() == '\t') columns.emplace_back();
  return columns;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Columns: target, entity, latitude, longitude, zone, local time, UTC offset, daylight saving,
// sunrise, sunset, civil dawn, civil dusk, sun, rule.
constexpr std::size_t kColumns = 14;

TEST_F(SunCommand, EachTargetGetsItsZoneLocalTimeAndDaylightSaving) {
  const CliRun run =
      Run({"sun", "--at", "2026-06-21T12:00Z", "--home", "FN31pr", "--cty", kBundledCty, "JA1ABC",
           "LA1ABC/P", "VK6ABC", "W6ABC@CM87", "JO62qm", "-33.9,-151.2"},
          root_);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const struct {
    const char* target;
    const char* entity;
    const char* zone;
    const char* localTime;
    const char* offset;
    const char* daylightSaving;
    const char* rule;
  } rows[] = {
      {"home", "", "America/New_York", "2026-06-21T08:00", "-04:00", "yes", "nearest zone to "},
      {"JA1ABC", "Japan", "Asia/Tokyo", "2026-06-21T21:00", "+09:00", "no", "one zone for JP"},
      {"LA1ABC/P", "Norway", "Europe/Oslo", "2026-06-21T14:00", "+02:00", "yes", "one zone for NO"},
      {"VK6ABC", "Australia", "Australia/Perth", "2026-06-21T20:00", "+08:00", "no",
       "call area VK6"},
      {"W6ABC@CM87", "United States", "America/Los_Angeles", "2026-06-21T05:00", "-07:00", "yes",
       "locator CM87"},
      {"JO62qm", "", "Europe/Berlin", "2026-06-21T14:00", "+02:00", "yes",
       "nearest zone to JO62qm"},
      {"-33.9,-151.2", "", "Australia/Sydney", "2026-06-21T22:00", "+10:00", "no",
       "nearest zone to -33.90,-151.20"},
  };
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), std::size(rows)) << run.out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(rows[i].target);
    const std::vector<std::string> c = Columns(lines[i]);
    ASSERT_EQ(c.size(), kColumns) << lines[i];
    EXPECT_EQ(c[0], rows[i].target);
    EXPECT_EQ(c[1], rows[i].entity);
    EXPECT_EQ(c[4], rows[i].zone);
    EXPECT_EQ(c[5], rows[i].localTime);
    EXPECT_EQ(c[6], rows[i].offset);
    EXPECT_EQ(c[7], rows[i].daylightSaving);
    EXPECT_THAT(c[13], StartsWith(rows[i].rule));
  }
  // At noon UTC it is morning on the American east coast and night in Tokyo and Perth.
  EXPECT_EQ(Columns(lines[0])[12], "day");
  EXPECT_EQ(Columns(lines[1])[12], "night");
  EXPECT_EQ(Columns(lines[3])[12], "night");
  // The home station at FN31pr: sunrise after 09:00 UTC, sunset after midnight UTC.
  EXPECT_THAT(Columns(lines[0])[8], StartsWith("2026-06-21T09:1"));
  EXPECT_THAT(Columns(lines[0])[9], StartsWith("2026-06-22T00:"));
}

// The sun of a large entity is worked out where its call is known to be: Perth for VK6 and
// Vancouver for VE7 (the places of the zones their call areas decide), the entity's centre for
// UA0, whose area spans zones. At Australia's centre the sun would rise about 20:18 and set about
// 09:53 UTC on that day; at Perth it rises about 21:04 and sets about 11:17.
TEST_F(SunCommand, TheSunOfALargeEntityIsWorkedOutWhereItsCallAreaPutsIt) {
  const CliRun run = Run({"sun", "--at", "2026-12-13T00:00Z", "--home", "IN80", "--cty",
                          kBundledCty, "VK6ABC", "VE7ABC", "UA0ABC", "VK6ABC@OF86"},
                         root_);
  ASSERT_EQ(run.status, 0) << run.err;
  const struct {
    const char* target;
    const char* latitude;
    const char* longitude;
    const char* sunrise;  // the start of the UTC instant
    const char* sunset;
  } rows[] = {
      {"VK6ABC", "-31.95", "-115.85", "2026-12-12T21:0", "2026-12-13T11:1"},
      {"VE7ABC", "49.27", "123.12", "2026-12-12T15:5", "2026-12-13T00:1"},
      {"UA0ABC", "55.88", "-84.08", "2026-12-13T02:4", "2026-12-13T09:4"},
      // The station's own square comes before the call area.
      {"VK6ABC@OF86", "-33.50", "-117.00", "2026-12-12T20:5", "2026-12-13T11:1"},
  };
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), std::size(rows) + 1) << run.out;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].target);
    const std::vector<std::string> c = Columns(lines[i + 1]);
    ASSERT_EQ(c.size(), kColumns) << lines[i + 1];
    EXPECT_EQ(c[0], rows[i].target);
    EXPECT_EQ(c[2], rows[i].latitude);
    EXPECT_EQ(c[3], rows[i].longitude);
    EXPECT_THAT(c[8], StartsWith(rows[i].sunrise));
    EXPECT_THAT(c[9], StartsWith(rows[i].sunset));
  }
}

// The sun's times as states where they do not happen: Longyearbyen (78.2 N, 15.6 E) in June and
// December, and Trondheim's (63.4 N, 10.4 E) white nights, grey line at midnight.
TEST_F(SunCommand, PolarDaysShowStatesInsteadOfTimes) {
  const struct {
    const char* at;
    const char* target;
    const char* sunrise;
    const char* dawn;
    const char* sun;
  } cases[] = {
      {"2026-06-21T00:00Z", "78.2,-15.6", "midnight sun", "no night", "day"},
      {"2026-12-21T12:00Z", "78.2,-15.6", "polar night", "no twilight", "night"},
      // 23:00 UTC is 01:00 of the next day in Trondheim: the sun times are of that local day.
      {"2026-06-21T23:00Z", "63.4,-10.4", "2026-06-22T01:", "no night", "grey line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.at) + " " + c.target);
    const CliRun run = Run({"sun", "--at", c.at, "--home", "JO62qm", c.target}, root_);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    const std::vector<std::string> columns = Columns(lines[1]);
    ASSERT_EQ(columns.size(), kColumns) << lines[1];
    EXPECT_THAT(columns[8], StartsWith(c.sunrise));
    EXPECT_EQ(columns[10], c.dawn);
    EXPECT_EQ(columns[11], c.dawn);
    EXPECT_EQ(columns[12], c.sun);
  }
}

TEST_F(SunCommand, JsonNamesEveryValue) {
  const CliRun run = Run({"sun", "--json", "--at=2026-01-15T18:30Z", "--home", "IO91wm", "--cty",
                          kBundledCty, "LA1ABC", "QQ1ABC"},
                         root_);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_THAT(lines[0], StartsWith("{\"target\":\"home\",\"entity\":null,\"latitude\":51.52,"));
  EXPECT_THAT(lines[1], StartsWith("{\"target\":\"LA1ABC\",\"entity\":\"Norway\",\"latitude\":"));
  EXPECT_THAT(lines[1], HasSubstr(",\"zone\":\"Europe/Oslo\",\"localTime\":\"2026-01-15T19:30\","
                                  "\"utcOffset\":\"+01:00\",\"daylightSaving\":false,"
                                  "\"sunrise\":\"2026-01-15T0"));
  EXPECT_THAT(lines[1], HasSubstr(",\"sun\":\"night\",\"rule\":\"one zone for NO\"}"));
  EXPECT_EQ(lines[2], "{\"target\":\"QQ1ABC\",\"error\":\"no entity for 'QQ1ABC' (none)\"}");
}

// Each line of standard input is a target, answered after the home station's line.
TEST_F(SunCommand, ReadsTargetsFromStandardInput) {
  const CliRun run =
      Run({"sun", "--at", "2026-06-21T12:00Z", "--home", "FN31pr", "--cty", kBundledCty}, root_,
          "JA1ABC\r\nJO62qm\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_THAT(lines[0], StartsWith("home\t"));
  EXPECT_THAT(lines[1], StartsWith("JA1ABC\tJapan\t"));
  EXPECT_THAT(lines[2], StartsWith("JO62qm\t\t"));
}

// A target that resolves to nothing is a line with the reason, and the others are answered.
TEST_F(SunCommand, AnUnresolvableTargetIsALineWithTheReason) {
  const struct {
    const char* target;
    const char* reason;
  } cases[] = {
      {"QQ1ABC", "no entity for 'QQ1ABC' (none)"},
      {"G4ABC/MM", "no entity for 'G4ABC/MM' (maritime mobile)"},
      {"W6ABC@", "no locator after '@'"},
      {"W6ABC@ZZ99", "'ZZ99' is not a locator: a locator has 2, 4, 6, 8 or 10 characters"},
      {"SN31", "'SN31' is not a locator"},
      {"95,0", "a position needs a latitude from -90 to 90 degrees"},
      {"51.5,east", "'51.5,east' is neither a locator nor LAT,LON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const CliRun run = Run({"sun", "--at", "2026-06-21T12:00Z", "--home", "FN31pr", "--cty",
                            kBundledCty, c.target, "JA1ABC"},
                           root_);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    const std::vector<std::string> columns = Columns(lines[1]);
    ASSERT_EQ(columns.size(), kColumns) << lines[1];
    EXPECT_EQ(columns[0], c.target);
    for (std::size_t i = 1; i + 1 < kColumns; ++i) EXPECT_EQ(columns[i], "") << i;
    EXPECT_THAT(columns[13], StartsWith(c.reason));
    EXPECT_THAT(lines[2], StartsWith("JA1ABC\tJapan\t"));
  }
}

TEST_F(SunCommand, RefusesABadCommandLine) {
  const struct {
    std::vector<std::string> args;
    std::string reason;
  } cases[] = {
      {{"--at", "2026-06-21 12:00"},
       "--at: '2026-06-21 12:00' is not an instant in UTC of the form YYYY-MM-DDTHH:MMZ"},
      {{"--at", "2026-06-21T12:00"}, "is not an instant in UTC"},
      {{"--at", "2026-06-21T12:00:00Z"}, "is not an instant in UTC"},
      {{"--at", "+026-06-21T12:00Z"}, "is not an instant in UTC"},
      {{"--at", "2026-13-01T00:00Z"}, "--at: '2026-13-01T00:00Z' is no date and time there is"},
      {{"--at", "2026-02-29T00:00Z"}, "is no date and time there is"},
      {{"--at", "2026-06-21T24:00Z"}, "is no date and time there is"},
      {{"--at", "1899-12-31T23:59Z"}, "--at: 1899 is outside the years 1900 to 2100"},
      {{"--at", "2101-01-01T00:00Z"}, "--at: 2101 is outside the years 1900 to 2100"},
      {{"--home", "north"}, "--home: 'north' is not a locator"},
      {{"--at"}, "--at needs a value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    std::vector<std::string> args{"sun", "JO62qm"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = Run(args, root_);
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, StartsWith("bazvik-cli sun: "));
    EXPECT_THAT(run.err, HasSubstr(c.reason));
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
}

// cty.dat is read for callsigns only: locators and positions need none, a callsign does.
TEST_F(SunCommand, ReadsCtyDatOnlyForCallsigns) {
  const std::string missing = (root_ / "missing.dat").string();
  const CliRun places = Run({"sun", "--at", "2026-06-21T12:00Z", "--home", "FN31pr", "--cty",
                             missing, "JO62qm", "-33.9,-151.2"},
                            root_);
  EXPECT_EQ(places.status, 0) << places.err;
  EXPECT_EQ(Lines(places.out).size(), 3u);
  const CliRun call = Run({"sun", "--home", "FN31pr", "--cty", missing, "JA1ABC"}, root_);
  EXPECT_EQ(call.status, 2);
  EXPECT_EQ(call.out, "");
  EXPECT_THAT(call.err, HasSubstr("cannot read"));
}

}  // namespace
