// SPDX-License-Identifier: MIT
// The azimuthal projection against the great circle of core: the bearing and distance of every
// point agree with HeadingAndDistance to its rounding, the inverse gives the place back, and the
// land outline tells known land from known sea.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/great_circle.h"
#include "core/maidenhead_locator.h"
#include "map/azimuthal_projection.h"
#include "map/land_outline.h"

namespace bazvik {
namespace {

constexpr double kHalfCircumferenceMiles = 180 * 60 * 1.1508;  // the great circle's figures

struct Place {
  const char* name;
  GeoPoint position;
};

// Homes of every kind: north, south, east, west, and the poles' neighbourhood.
const Place kHomes[] = {
    {"FN31", *LocatorCentre("FN31")},    {"QF56", *LocatorCentre("QF56")},
    {"PM95", *LocatorCentre("PM95")},    {"IN80", *LocatorCentre("IN80")},
    {"near the North Pole", {89.5, 20}}, {"near the South Pole", {-89.5, -140}},
    {"KP20", *LocatorCentre("KP20")},
};
const Place kTargets[] = {
    {"Tokyo", {35.7, -139.7}},    {"Wellington", {-41.3, -174.8}}, {"Cape Town", {-33.9, -18.4}},
    {"Anchorage", {61.2, 149.9}}, {"Sao Paulo", {-23.5, 46.6}},    {"Reykjavik", {64.1, 21.9}},
    {"Honolulu", {21.3, 157.9}},
};

TEST(AzimuthalProjectionTest, BearingAndDistanceAgreeWithTheGreatCircle) {
  for (const Place& home : kHomes) {
    const AzimuthalProjection projection(home.position);
    for (const Place& target : kTargets) {
      SCOPED_TRACE(std::string(home.name) + " to " + target.name);
      const HeadingAndDistanceResult expected = HeadingAndDistance(home.position, target.position);
      const MapPolar polar = projection.PolarOf(VectorOf(target.position));
      double bearing = polar.bearing / kRadiansPerDegree;
      if (bearing < 0) bearing += 360;
      // The heading is rounded to whole degrees; 360 and 0 are one heading.
      double difference = std::fmod(std::abs(bearing - expected.heading), 360.0);
      difference = std::min(difference, 360 - difference);
      EXPECT_LE(difference, 0.51);
      const double miles = polar.distance / kPi * kHalfCircumferenceMiles;
      EXPECT_NEAR(miles, expected.distance + 0.5, 0.51);
    }
  }
}

TEST(AzimuthalProjectionTest, ThePlaneGivesThePlaceBack) {
  for (const Place& home : kHomes) {
    const AzimuthalProjection projection(home.position);
    for (const Place& target : kTargets) {
      SCOPED_TRACE(std::string(home.name) + " to " + target.name);
      const std::optional<GeoPoint> back =
          projection.PositionOf(projection.PlaneOf(target.position));
      ASSERT_TRUE(back.has_value());
      EXPECT_LT(AngleBetween(VectorOf(*back), VectorOf(target.position)), 1e-9);
    }
  }
}

TEST(AzimuthalProjectionTest, TheRimIsTheAntipodeAndBeyondItIsNothing) {
  const AzimuthalProjection projection(*LocatorCentre("IN80"));
  const GeoPoint home = projection.home();
  const PlanePoint rim = projection.PlaneOf(GeoPoint{-home.latitude, home.longitude - 180});
  EXPECT_NEAR(std::hypot(rim.x, rim.y), 1, 1e-9);
  EXPECT_FALSE(projection.PositionOf({0.8, 0.7}).has_value());
  const PlanePoint north = projection.PlaneOf(GeoPoint{home.latitude + 10, home.longitude});
  EXPECT_NEAR(north.x, 0, 1e-12);
  EXPECT_NEAR(north.y, 10.0 / 180, 1e-12);
  // East is to the right: a place to the east has the smaller west-positive longitude.
  EXPECT_GT(projection.PlaneOf(GeoPoint{home.latitude, home.longitude - 10}).x, 0);
}

TEST(LandOutlineTest, KnownLandAndSea) {
  const Result<const LandOutline*> medium = BundledLandOutline(LandDetail::kMedium);
  const Result<const LandOutline*> coarse = BundledLandOutline(LandDetail::kCoarse);
  ASSERT_TRUE(medium.ok()) << medium.error().message;
  ASSERT_TRUE(coarse.ok()) << coarse.error().message;
  struct Case {
    const char* name;
    GeoPoint place;
    bool land;
  };
  const Case cases[] = {
      {"Sahara", {23, -13}, true},
      {"Siberia", {62, -100}, true},
      {"central Australia", {-25, -134}, true},
      {"Amazonia", {-8, 60}, true},
      {"Canada", {58, 110}, true},
      {"South Pole", {-90, 0}, true},
      {"Antarctica by the date line", {-85, 180}, true},
      {"Chukotka east of 180", {66, 175}, true},
      {"Chukotka west of 180", {67, -177}, true},
      {"North Pole", {90, 0}, false},
      {"mid-Pacific", {0, 150}, false},
      {"South Atlantic", {-30, 15}, false},
      {"Indian Ocean", {-30, -80}, false},
      {"Caspian Sea", {42, -50.5}, false},
      {"Tasman Sea", {-38, -160}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsOnLand(**medium, c.place), c.land) << c.name << ", 1:50m";
    EXPECT_EQ(IsOnLand(**coarse, c.place), c.land) << c.name << ", 1:110m";
  }
}

TEST(LandOutlineTest, RefusesWhatIsNotAnOutline) {
  EXPECT_FALSE(ReadLandOutline("").ok());
  EXPECT_FALSE(ReadLandOutline("BZVKLANX\1\0\0\0\0\0\0\0").ok());
  // Version 1, one ring of 3 points, but only one point follows.
  const std::string cut("BZVKLAND\1\0\0\0\1\0\0\0\3\0\0\0\0\0\0\0\0\0\0\0", 28);
  const Result<LandOutline> read = ReadLandOutline(cut);
  ASSERT_FALSE(read.ok());
  EXPECT_NE(read.error().message.find("cut short"), std::string::npos);
  const std::string whole("BZVKLAND\1\0\0\0\0\0\0\0", 16);
  EXPECT_TRUE(ReadLandOutline(whole).ok());
}

}  // namespace
}  // namespace bazvik
