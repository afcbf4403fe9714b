// SPDX-License-Identifier: MIT
// The rules of the map's needed stations and entity marks: which stations heard count (needed,
// within the last 15 minutes, each call once), the bearing sectors and their counts from a home,
// the soonest sunset within the hour (and none under the midnight sun or after the hour), and
// each entity of a small cty.dat marked not worked, worked or confirmed.
#include "log/needed_heard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cty/cty_file.h"
#include "log/adif_reader.h"
#include "log/entity_marks.h"
#include "log/qso_log.h"

namespace bazvik {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;
using std::chrono::sys_days;
using std::chrono::sys_seconds;

// 2026-03-20 17:00:00 UTC.
sys_seconds At(int hours, int mins, int day = 20) {
  using namespace std::chrono;
  return sys_days{year{2026} / March / day} + hours * 1h + mins * 1min;
}

std::vector<std::string> CallsOf(const std::vector<HeardStation>& stations) {
  std::vector<std::string> calls;
  for (const HeardStation& s : stations) calls.push_back(s.call);
  return calls;
}

TEST(NeededHeardTest, OnlyNeededStationsHeardWithinTheSpanCountEachCallOnce) {
  const sys_seconds now = At(17, 0);
  const std::vector<HeardStation> heard{
      {"VP8LP", {-51.6, 58.7}, now - minutes{14} - seconds{59}, NeedStatus::kNewOne},
      {"ZS6ABC", {-26, -28}, now - minutes{15}, NeedStatus::kNewOne},  // just too old
      {"JA1ABC", {35.7, -139.7}, now - minutes{1}, NeedStatus::kConfirmed},
      {"DL1ABC", {51, -10}, now - minutes{2}, NeedStatus::kDupe},
      {"K1ABC", {42, 71}, now - minutes{3}, NeedStatus::kUnknown},
      {"VK9XX", {-10.5, -105.7}, now - minutes{5}, NeedStatus::kNewBand},
      {"G4ABC", {52, 1}, now - minutes{6}, NeedStatus::kNewMode},
      {"EA8AA", {28, 15}, now - minutes{7}, NeedStatus::kNewSlot},
      {"VK9XX", {-10.5, -105.7}, now - minutes{1}, NeedStatus::kUnconfirmed},  // heard again
      {"3Y0J", {-54.4, -3.4}, now + seconds{20}, NeedStatus::kNewOne},  // a clock a bit ahead
  };
  const std::vector<HeardStation> recent = RecentlyNeeded(heard, now);
  EXPECT_EQ(CallsOf(recent),
            (std::vector<std::string>{"3Y0J", "VK9XX", "G4ABC", "EA8AA", "VP8LP"}));
  EXPECT_EQ(recent[1].need, NeedStatus::kUnconfirmed);  // the latest hearing
}

TEST(NeededHeardTest, BearingsFallIntoSectorsCentredOnTheRimsLabels) {
  const struct {
    double degrees;
    int sector;
  } cases[] = {{0, 0},   {14.9, 0},   {15, 1},  {44.9, 1}, {45, 2},  {90, 3},   {180, 6},
               {270, 9}, {344.9, 11}, {345, 0}, {360, 0},  {-10, 0}, {-16, 11}, {750, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(BearingSector(c.degrees), c.sector);
  }
}

TEST(NeededHeardTest, CountsTheStationsOfEachSectorSeenFromHome) {
  // From the Gulf of Guinea (longitude positive WEST): two north, one east, one south-west.
  const GeoPoint home{0, 0};
  const std::vector<HeardStation> stations{
      {"A", {20, 0}, {}, NeedStatus::kNewOne},
      {"B", {40, -5}, {}, NeedStatus::kNewOne},
      {"C", {0, -30}, {}, NeedStatus::kNewOne},
      {"D", {-20, 20}, {}, NeedStatus::kNewOne},
  };
  std::array<int, kBearingSectors> expected{};
  expected[0] = 2;
  expected[3] = 1;
  expected[7] = 1;  // about 223 degrees
  EXPECT_EQ(CountBySector(stations, home), expected);
  // From the antipode's side of the world the same stations lie elsewhere.
  EXPECT_NE(CountBySector(stations, GeoPoint{0, 90}), expected);
}

TEST(NeededHeardTest, TellsTheSoonestSunsetWithinTheHour) {
  // On the equator at Greenwich the sun sets near 18:10 UTC on 20 March; at 60 degrees east
  // four hours earlier; under the polar night of 80 N it does not set at all in December.
  const HeardStation greenwich{"9G1AA", {0, 0}, {}, NeedStatus::kNewOne};
  const HeardStation east{"A45XX", {0, -60}, {}, NeedStatus::kNewOne};
  const HeardStation polar{"JW1AA", {80, -15}, {}, NeedStatus::kNewOne};
  const struct {
    const char* name;
    std::vector<HeardStation> stations;
    sys_seconds now;
    std::string expected;  // the notice; empty: none
    int slack;             // minutes the notice may be off the almanac's
  } cases[] = {
      {"within the hour", {greenwich}, At(17, 30), "sunset at 9G1AA in 40 min", 4},
      {"more than an hour ahead", {greenwich}, At(16, 50), "", 0},
      {"already set", {greenwich}, At(18, 30), "", 0},
      {"the soonest of two", {greenwich, east}, At(13, 50), "sunset at A45XX in 20 min", 4},
      {"polar night", {polar}, At(12, 0, 10), "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<SunsetSoon> soon = SoonestSunset(c.stations, c.now);
    if (c.expected.empty()) {
      EXPECT_FALSE(soon.has_value()) << SunsetNoticeText(*soon);
      continue;
    }
    ASSERT_TRUE(soon.has_value());
    const std::string text = SunsetNoticeText(*soon);
    EXPECT_EQ(text.substr(0, text.find(" in ")), c.expected.substr(0, c.expected.find(" in ")));
    const int expectedMinutes = std::stoi(c.expected.substr(c.expected.find(" in ") + 4));
    EXPECT_LE(std::abs(soon->in.count() - expectedMinutes), c.slack) << text;
    EXPECT_EQ(text, "sunset at " + soon->call + " in " + std::to_string(soon->in.count()) + " min");
  }
}

constexpr std::string_view kMarksCty =
    "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
    "    DA,DL;\n"
    "United States:            05:  08:  NA:   37.53:    91.67:     5.0:  K:\n"
    "    K,W;\n"
    "Sicily:                   15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:\n"
    "    IT9;\n"
    "Falkland Islands:         13:  16:  SA:  -51.63:    58.72:     4.0:  VP8:\n"
    "    VP8;\n";

TEST(EntityMarksTest, EachDxccEntityAtItsCentreByHowFarItStands) {
  QsoLog log;
  AdifReader reader([&log](const AdifRecord& record) { log.Add(record, nullptr); });
  reader.Feed(
      "<CALL:6>DL1ABC<DXCC:3>230<BAND:3>40M<MODE:2>CW<LOTW_QSL_RCVD:1>Y<EOR>"
      "<CALL:5>K1ABC<DXCC:3>291<BAND:3>20M<MODE:3>SSB<EQSL_QSL_RCVD:1>Y<EOR>");
  reader.Finish();
  const NeedIndex index(log);
  const std::vector<EntityMark> marks = EntityMarks(ParseCtyFile(kMarksCty).value(), index);
  ASSERT_EQ(marks.size(), 3u);  // Sicily counts for WAE only
  const struct {
    int entity;
    GeoPoint centre;
    EntityStanding standing;
  } expected[] = {
      {230, {51.00, -10.00}, EntityStanding::kConfirmed},
      {291, {37.53, 91.67}, EntityStanding::kWorked},  // eQSL does not confirm
      {141, {-51.63, 58.72}, EntityStanding::kNotWorked},
  };
  for (std::size_t i = 0; i < marks.size(); ++i) {
    SCOPED_TRACE(expected[i].entity);
    EXPECT_EQ(marks[i].entity, expected[i].entity);
    EXPECT_DOUBLE_EQ(marks[i].centre.latitude, expected[i].centre.latitude);
    EXPECT_DOUBLE_EQ(marks[i].centre.longitude, expected[i].centre.longitude);
    EXPECT_EQ(marks[i].standing, expected[i].standing);
  }
  // With eQSL counted, the United States are confirmed too.
  const NeedIndex eqsl(log, ConfirmationRule{.card = true, .lotw = true, .eqsl = true});
  EXPECT_EQ(eqsl.Standing(291), EntityStanding::kConfirmed);
  EXPECT_EQ(eqsl.Standing(0), EntityStanding::kNotWorked);
  EXPECT_EQ(eqsl.Standing(100000), EntityStanding::kNotWorked);
}

}  // namespace
}  // namespace bazvik
