// SPDX-License-Identifier: MIT
// Headings for the rotator: what the window's heading field holds, the long path, and the words
// the user reads.
#include "station/beam_heading.h"

#include <gtest/gtest.h>

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

TEST(BeamHeading, HeadingOfDisplayTextReadsOnlyWhatTheWindowShows) {
  struct Row {
    const char* text;
    std::optional<int> heading;
  } rows[] = {
      {"34 degrees", 34},
      {"0 degrees", 0},
      {"360 degrees", 360},
      {"7 degrees", 7},
      {"", std::nullopt},
      {" degrees", std::nullopt},
      {"34", std::nullopt},
      {"361 degrees", std::nullopt},
      {"1000 degrees", std::nullopt},
      {"-5 degrees", std::nullopt},
      {"3.5 degrees", std::nullopt},
      {"34 miles", std::nullopt},
      {"34 degrees ", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(HeadingOfDisplayText(row.text), row.heading);
  }
}

TEST(BeamHeading, LongPathIsTheOtherWayRound) {
  struct Row {
    double heading;
    double longPath;
  } rows[] = {{0, 180}, {34, 214}, {179.5, 359.5}, {180, 0}, {241, 61}, {360, 180}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.heading);
    EXPECT_DOUBLE_EQ(LongPathHeading(row.heading), row.longPath);
  }
}

TEST(BeamHeading, AzimuthTextDropsWhatIsNotSent) {
  struct Row {
    double azimuth;
    const char* text;
  } rows[] = {{34, "34"},          {0, "0"},         {360, "360"}, {123.5, "123.5"},
              {123.456, "123.46"}, {359.999, "360"}, {0.004, "0"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(AzimuthText(row.azimuth), row.text);
  }
}

}  // namespace
