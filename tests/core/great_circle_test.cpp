// SPDX-License-Identifier: MIT
// Great-circle heading and distance: the worked examples from the default home, the text entry,
// the polar headings, the wrap of the longitude difference and inputs far outside the globe.
#include "core/great_circle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

constexpr double kHomeLatitude = 34.517;    // the default home location
constexpr double kHomeLongitude = 118.017;  // degrees, positive west

// Statute miles per degree of arc with the program's figures, for distances expected by
// reasoning on the sphere (arc in degrees times this, within a mile or two).
constexpr double kMilesPerDegree = 60 * 1.1508;

struct TargetRow {
  double latitude;
  double longitude;
  std::int32_t heading;
  std::int32_t distance;
  const char* shows;
};

TEST(HeadingAndDistance, WorkedExamplesFromDefaultHome) {
  const TargetRow rows[] = {
      {51.5, 0.1, 34, 5404, "target east, no correction"},
      {-22.9, 43.2, 117, 6300, "target east, H < 0: plus 180"},
      {21.3, 157.8, 260, 2573, "target west, H >= 0: plus 180; miles truncated"},
      {35.7, -139.7, 306, 5464, "difference normalised to -102.283; plus 360"},
      {-33.9, -151.2, 241, 7525, "difference normalised to -90.783"},
      {60, 118.3, 360, 1759, "359.67 rounds to 360, not 0"},
      {60, 118.017, 0, 1759, "same longitude, target north"},
      {10, 118.017, 180, 1692, "same longitude, target south"},
      {0, 78.5, 124, 3489, "target on the equator"},
      {0, 0, 73, 7786, "what unreadable target texts give"},
      {34.517, 118.017, 179, 0, "home and target equal"},
  };
  for (const TargetRow& row : rows) {
    SCOPED_TRACE(row.shows);
    const HeadingAndDistanceResult result =
        HeadingAndDistance({kHomeLatitude, kHomeLongitude}, {row.latitude, row.longitude});
    EXPECT_EQ(result.heading, row.heading);
    EXPECT_EQ(result.distance, row.distance);
  }
}

TEST(HeadingAndDistance, HomeOnTheEquatorNeedsNoGuard) {
  const HeadingAndDistanceResult result = HeadingAndDistance({0, 118.017}, {51.5, 0.1});
  EXPECT_EQ(result.heading, 35);
  EXPECT_EQ(result.distance, 7384);
}

TEST(HeadingAndDistanceText, ReadsAndWritesTexts) {
  const HeadingAndDistanceTexts texts = HeadingAndDistanceText("34.517", "118.017", "51.5", "0.1");
  EXPECT_EQ(texts.heading, "34");
  EXPECT_EQ(texts.distance, "5404");
}

TEST(HeadingAndDistanceText, UnreadableTextsCountAsZero) {
  for (const auto& [latitude, longitude] :
       {std::pair{"", ""}, std::pair{"abc", "0 "}, std::pair{"N0", "0,0"}}) {
    SCOPED_TRACE(testing::Message() << '"' << latitude << "\" \"" << longitude << '"');
    const HeadingAndDistanceTexts texts =
        HeadingAndDistanceText("34.517", "118.017", latitude, longitude);
    EXPECT_EQ(texts.heading, "73");
    EXPECT_EQ(texts.distance, "7786");
  }
}

struct PolarRow {
  double homeLatitude;
  double homeLongitude;
  double targetLatitude;
  double targetLongitude;
  std::int32_t heading;
  double arcDegrees;  // by reasoning on the sphere
};

// Due north or south exactly, and the arc over the pole within two miles.
template <std::size_t N>
void ExpectPolarRows(const PolarRow (&rows)[N]) {
  for (const PolarRow& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << "home " << row.homeLatitude << '/' << row.homeLongitude << " target "
                 << row.targetLatitude << '/' << row.targetLongitude);
    const HeadingAndDistanceResult result = HeadingAndDistance(
        {row.homeLatitude, row.homeLongitude}, {row.targetLatitude, row.targetLongitude});
    EXPECT_EQ(result.heading, row.heading);
    EXPECT_NEAR(result.distance, row.arcDegrees * kMilesPerDegree, 2);
  }
}

// Regression: a target exactly on a pole got the opposite heading (the South Pole 0 or 360
// instead of 180, the North Pole 180 instead of 0), because 90 degrees converts to slightly more
// than pi/2 and the cotangent of the target latitude changes sign.
TEST(HeadingAndDistance, TargetOnAPoleIsDueNorthOrSouth) {
  const PolarRow rows[] = {
      {34.517, 118.017, -90, 0, 180, 124.517},  // Antarctica in the country file
      {34.517, 118.017, 90, 0, 0, 55.483},
      {34.517, 118.017, -90, 118.017, 180, 124.517},  // same longitude as home
      {-33.9, -151.2, 90, 45, 0, 123.9},
      {-33.9, -151.2, -90, -151.2, 180, 56.1},
      {0, 0, 90, 180, 0, 90},
      {0, 0, -90, -90, 180, 90},
      {-90, 0, 90, 0, 0, 180},  // pole to pole: every way leads north
      {60, 10, -90, 10, 180, 150},
  };
  ExpectPolarRows(rows);
}

// Regression: a longitude difference of exactly 180 degrees (the great circle runs over a pole)
// got the heading of the opposite direction: from 10/180 to 20/0 it said 180 although the short
// path leaves due north over the North Pole.
TEST(HeadingAndDistance, PathOverAPoleIsDueNorthOrSouth) {
  const PolarRow rows[] = {
      {10, 180, 20, 0, 0, 150},
      {10, 0, 20, 180, 0, 150},
      {-10, 180, -20, 0, 180, 150},
      {50, 0, -10, 180, 0, 140},  // difference -180, the sum of latitudes decides
      {10, -90, 20, 90, 0, 150},  // difference -180
      {-50, 90, 10, -90, 180, 140},
      {34.5, 118, 34.5, -62, 0, 111},
      {30, 200, -10, 20, 0, 160},  // a longitude beyond 180 taken as given
  };
  ExpectPolarRows(rows);
}

// Antipodes have no short path: they keep whatever heading the steps give, but half a great
// circle as the distance.
TEST(HeadingAndDistance, AntipodesAreHalfAGreatCircleAway) {
  for (const auto& [latitude, longitude] : {std::pair{10.0, 0.0}, std::pair{-34.517, 118.017}}) {
    const HeadingAndDistanceResult result =
        HeadingAndDistance({latitude, longitude}, {-latitude, longitude - 180});
    EXPECT_EQ(result.distance, 12428);
    EXPECT_GE(result.heading, 0);
    EXPECT_LE(result.heading, 360);
  }
}

// Home at 180 west and target at 180 east (or the reverse) stand on the same meridian, though the
// difference is 360 before it is normalised.
TEST(HeadingAndDistance, DifferenceOfExactly360IsTheSameMeridian) {
  const PolarRow rows[] = {
      {34.517, 180, 51.5, -180, 0, 16.983},
      {34.517, -180, 51.5, 180, 0, 16.983},
      {34.517, 180, 10, -180, 180, 24.517},
  };
  ExpectPolarRows(rows);
}

// Inputs are not range-checked; whatever they are, the results stay whole numbers in range.
TEST(HeadingAndDistance, AnyInputGivesResultsInRange) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kMax = std::numeric_limits<double>::max();
  const double awkward[] = {0,
                            -0.0,
                            1e-320,
                            90,
                            -90,
                            180,
                            -180,
                            360,
                            -360,
                            540.5,
                            1e300,
                            -1e300,
                            kMax,
                            -kMax,
                            kInf,
                            -kInf,
                            std::numeric_limits<double>::quiet_NaN()};
  for (const double homeLatitude : awkward) {
    for (const double homeLongitude : awkward) {
      for (const double targetLatitude : awkward) {
        for (const double targetLongitude : awkward) {
          const HeadingAndDistanceResult result =
              HeadingAndDistance({homeLatitude, homeLongitude}, {targetLatitude, targetLongitude});
          ASSERT_TRUE(result.heading >= 0 && result.heading <= 360 && result.distance >= 0 &&
                      result.distance <= 12428)
              << homeLatitude << '/' << homeLongitude << " to " << targetLatitude << '/'
              << targetLongitude << ": " << result.heading << ", " << result.distance;
        }
      }
    }
  }
}

// Longitudes given with a whole turn too many: one normalisation brings differences up to 540
// back, so the result equals the one for the plain longitude.
TEST(HeadingAndDistance, OneNormalisationOfTheDifference) {
  const HeadingAndDistanceResult plain =
      HeadingAndDistance({kHomeLatitude, kHomeLongitude}, {51.5, 0.1});
  const HeadingAndDistanceResult wrapped =
      HeadingAndDistance({kHomeLatitude, kHomeLongitude + 360}, {51.5, 0.1});
  EXPECT_EQ(wrapped.heading, plain.heading);
  EXPECT_NEAR(wrapped.distance, plain.distance, 1);
}

// The long path goes the other way round the same circle: heading plus 180 folded into 0..359,
// distance the circumference (24857.28 miles by the program's figures) minus the short one.
// Kilometres are the real distance times 1.609344, truncated, so they are not the truncated
// miles converted.
TEST(ShortAndLongPath, BothWaysRoundInMilesAndKilometres) {
  const struct {
    double latitude;
    double longitude;
    std::int32_t shortHeading;
    std::int32_t shortMiles;
    std::int32_t longHeading;
    std::int32_t longMiles;
    std::int32_t shortKm;
    std::int32_t longKm;
    const char* shows;
  } rows[] = {
      {51.5, 0.1, 34, 5404, 214, 19452, 8697, 31306, "London"},
      {60, 118.3, 360, 1759, 180, 23097, 2831, 37172, "short heading 360 gives 180"},
      {60, 118.017, 0, 1759, 180, 23097, 2831, 37172, "short heading 0 gives 180"},
      {10, 118.017, 180, 1692, 0, 23164, 2724, 37279, "short heading 180 gives 0"},
      {34.517, 118.017, 179, 0, 359, 24857, 0, 40003, "home itself: the whole circumference"},
      {-34.517, 118.017 - 180, 124, 12428, 304, 12428, 20001, 20001, "antipode: two halves"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shows);
    const GreatCirclePaths miles = ShortAndLongPath(
        {kHomeLatitude, kHomeLongitude}, {row.latitude, row.longitude}, DistanceUnit::kMiles);
    const HeadingAndDistanceResult window =
        HeadingAndDistance({kHomeLatitude, kHomeLongitude}, {row.latitude, row.longitude});
    EXPECT_EQ(miles.shortPath.heading, window.heading);
    EXPECT_EQ(miles.shortPath.distance, window.distance);
    EXPECT_EQ(miles.shortPath.heading, row.shortHeading);
    EXPECT_EQ(miles.shortPath.distance, row.shortMiles);
    EXPECT_EQ(miles.longPath.heading, row.longHeading);
    EXPECT_EQ(miles.longPath.distance, row.longMiles);
    // Both truncations together lose less than two miles of the circumference.
    EXPECT_GE(miles.shortPath.distance + miles.longPath.distance, 24856);
    EXPECT_LE(miles.shortPath.distance + miles.longPath.distance, 24857);

    const GreatCirclePaths km = ShortAndLongPath(
        {kHomeLatitude, kHomeLongitude}, {row.latitude, row.longitude}, DistanceUnit::kKilometres);
    EXPECT_EQ(km.shortPath.heading, row.shortHeading);
    EXPECT_EQ(km.longPath.heading, row.longHeading);
    EXPECT_EQ(km.shortPath.distance, row.shortKm);
    EXPECT_EQ(km.longPath.distance, row.longKm);
    // The whole miles, converted, bracket the kilometres of the real distance.
    EXPECT_GE(km.shortPath.distance, static_cast<std::int32_t>(row.shortMiles * 1.609344));
    EXPECT_LE(km.shortPath.distance, static_cast<std::int32_t>((row.shortMiles + 1) * 1.609344));
  }
}

TEST(ShortAndLongPath, UnusableInputsGiveZeroBothWays) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const GreatCirclePaths paths = ShortAndLongPath({nan, 0}, {10, 10}, DistanceUnit::kKilometres);
  EXPECT_EQ(paths.shortPath.heading, 0);
  EXPECT_EQ(paths.shortPath.distance, 0);
  EXPECT_EQ(paths.longPath.heading, 0);
  EXPECT_EQ(paths.longPath.distance, 0);
}

}  // namespace
