// SPDX-License-Identifier: MIT
// Maidenhead locators: centres of known squares in all four quarters of the globe, at every
// length; positions to locators at the poles, on the antimeridian and on borders; texts that are
// not locators. Expected centres are worked out by hand from the grid's cell sizes.
#include "core/maidenhead_locator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

// Half the finest cell is 0.3 seconds of latitude; the centres below are written to 1e-6.
constexpr double kTolerance = 1e-6;  // degrees

struct CentreRow {
  const char* locator;
  double latitude;   // degrees north
  double longitude;  // degrees WEST
};

TEST(LocatorCentre, IsTheMiddleOfTheSquareWithLongitudePositiveWest) {
  const CentreRow rows[] = {
      // North and west: the square of the station W1AW, 41.7148 N 72.7273 W, at every length.
      {"FN", 45, 70},
      {"FN31", 41.5, 73},
      {"FN31pr", 41.729167, 72.708333},
      {"FN31pr21", 41.714583, 72.729167},
      {"FN31pr21rn", 41.714844, 72.727257},
      // North and east: Berlin.
      {"JO62qm", 52.520833, -13.375},
      // South and east: Sydney.
      {"QF56od", -33.854167, -151.208333},
      // South and west: Buenos Aires.
      {"GF05tj", -34.604167, 58.375},
      // The corner fields: next to the antimeridian and the poles.
      {"AA", -85, 170},
      {"AR", 85, 170},
      {"RA", -85, -170},
      {"RR", 85, -170},
      {"JJ", 5, -10},
      {"JJ00aa00aa", 0.000087, -0.000174},
      {"RR99xx99xx", 89.999913, -179.999826},
      {"AA00aa00aa", -89.999913, 179.999826},
  };
  for (const CentreRow& row : rows) {
    SCOPED_TRACE(row.locator);
    std::optional<GeoPoint> centre = LocatorCentre(row.locator);
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->latitude, row.latitude, kTolerance);
    EXPECT_NEAR(centre->longitude, row.longitude, kTolerance);
  }
}

TEST(LocatorCentre, ReadsLettersInEitherCase) {
  for (const char* spelling : {"fn31PR", "Fn31pR", "FN31PR", "fn31pr"}) {
    SCOPED_TRACE(spelling);
    std::optional<GeoPoint> centre = LocatorCentre(spelling);
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->latitude, 41.729167, kTolerance);
    EXPECT_NEAR(centre->longitude, 72.708333, kTolerance);
  }
}

TEST(LocatorCentre, RefusesTextsThatAreNotLocators) {
  const std::string rows[] = {
      "",             // no pair
      "F",            // half a pair
      "FN3",          // odd length
      "FN31p",        // odd length
      "FN31pr21rn0",  // odd length
      "FN31pr21rn00",
      "FN31pr21rn00aa",  // longer than five pairs
      "SN",
      "FS",  // field letters stop at R
      "F1",
      "1N",  // a field is two letters
      "FN3a",
      "FNa1",  // a square is two digits
      "FN31py",
      "FN31yr",
      "FN3101",  // subsquare letters stop at X, and are letters
      "FN31pra1",
      "FN31prab",  // an extended square is two digits
      "FN31pr21ry",
      "FN31pr2101",  // the fifth pair is letters A-X
      " FN31",
      "FN31 ",
      "FN 31",  // no blanks
      "FN31-pr",
      "FN31\xE4r",  // nothing else
      std::string("FN\0"
                  "1",
                  4),  // a NUL inside
  };
  for (const std::string& text : rows) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(LocatorCentre(text).has_value());
    EXPECT_FALSE(IsLocator(text));
  }
}

struct PositionRow {
  double latitude;   // degrees north
  double longitude;  // degrees WEST
  std::size_t length;
  const char* locator;
};

TEST(PositionToLocator, NamesTheSquareHoldingThePoint) {
  const PositionRow rows[] = {
      // W1AW at every length.
      {41.714775, 72.727260, 2, "FN"},
      {41.714775, 72.727260, 4, "FN31"},
      {41.714775, 72.727260, 6, "FN31pr"},
      {41.714775, 72.727260, 8, "FN31pr21"},
      {41.714775, 72.727260, 10, "FN31pr21rn"},
      // The four quarters of the globe.
      {52.52, -13.40, 6, "JO62qm"},
      {-33.8688, -151.2093, 6, "QF56od"},
      {-34.6037, 58.3816, 6, "GF05tj"},
      {34.517, 118.017, 6, "DM04xm"},  // the built-in home
      // The poles: latitude 90 lies in the top row, -90 in the bottom one.
      {90, 0, 6, "JR09ax"},
      {-90, 0, 6, "JA00aa"},
      {90, -179.9999, 10, "RR99xx99xx"},
      {-90, 180, 10, "AA00aa00aa"},
      // The antimeridian: 180 W and 180 E are one meridian, the grid's west edge.
      {0, 180, 6, "AJ00aa"},
      {0, -180, 6, "AJ00aa"},
      {0, 179.99, 6, "AJ00aa"},
      {0, -179.99, 6, "RJ90xa"},
      // Longitudes beyond it are taken round the globe: 190 W is 170 E, 540 E is 180 E,
      // 720.5 W is 0.5 W.
      {0, 190, 6, "RJ50aa"},
      {0, -540, 4, "AJ00"},
      {0, 720.5, 4, "IJ90"},
      // A point on a border belongs to the square north and east of it; -0 is 0.
      {0, 0, 4, "JJ00"},
      {0, -0.0, 4, "JJ00"},
      {-0.0, 0, 4, "JJ00"},
      {41, 72, 4, "FN41"},
      {-1e-9, 1e-9, 4, "II99"},
  };
  for (const PositionRow& row : rows) {
    SCOPED_TRACE(row.locator);
    EXPECT_EQ(PositionToLocator(row.latitude, row.longitude, row.length), row.locator);
  }
}

TEST(PositionToLocator, GivesNothingWhereThereIsNoSquare) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const PositionRow rows[] = {
      {90.0001, 0, 6, ""},   {-90.0001, 0, 6, ""},   {100, 0, 6, ""},  {kInfinity, 0, 6, ""},
      {0, kInfinity, 6, ""}, {0, -kInfinity, 6, ""}, {kNaN, 0, 6, ""}, {0, kNaN, 6, ""},
      {0, 0, 0, ""},         {0, 0, 3, ""},          {0, 0, 12, ""},
  };
  for (const PositionRow& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.latitude << " " << row.longitude << " " << row.length);
    EXPECT_EQ(PositionToLocator(row.latitude, row.longitude, row.length), "");
  }
}

// Every centre lies in its own square, and in the squares of each shorter prefix: a sweep over
// all fields and a spread of finer pairs, at every length.
TEST(PositionToLocator, TheCentreOfEverySquareGivesThatSquareBack) {
  for (char fieldEast = 'A'; fieldEast <= 'R'; ++fieldEast) {
    for (char fieldNorth = 'A'; fieldNorth <= 'R'; ++fieldNorth) {
      for (int spread = 0; spread < 10; ++spread) {
        const std::string locator =
            std::string{fieldEast, fieldNorth} + static_cast<char>('0' + spread) +
            static_cast<char>('0' + (9 - spread)) + static_cast<char>('a' + (spread * 7) % 24) +
            static_cast<char>('a' + (spread * 5 + 23) % 24) +
            static_cast<char>('0' + (spread * 3) % 10) +
            static_cast<char>('0' + (spread * 7 + 9) % 10) +
            static_cast<char>('a' + (spread * 11 + 23) % 24) +
            static_cast<char>('a' + (spread * 13) % 24);
        for (std::size_t length = 2; length <= 10; length += 2) {
          const std::string expected = locator.substr(0, length);
          std::optional<GeoPoint> centre = LocatorCentre(expected);
          ASSERT_TRUE(centre.has_value()) << expected;
          for (std::size_t shorter = 2; shorter <= length; shorter += 2) {
            ASSERT_EQ(PositionToLocator(centre->latitude, centre->longitude, shorter),
                      expected.substr(0, shorter))
                << "centre of " << expected;
          }
        }
      }
    }
  }
}

}  // namespace
