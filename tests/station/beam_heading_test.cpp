// SPDX-License-Identifier: MIT
// Headings for the rotator: the long path, and the words the user reads.
#include "station/beam_heading.h"

#include <gtest/gtest.h>

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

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
