// SPDX-License-Identifier: MIT
#include "core/home_location.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/core/settings_folder.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

using HomeLocationTest = SettingsFolderTest;

TEST_F(HomeLocationTest, NoSettingsFileGivesTheDefaultAndCreatesNone) {
  HomeLocation home{1, 2};
  LoadHomeLocation(home);
  EXPECT_DOUBLE_EQ(home.latitude, 34.517);
  EXPECT_DOUBLE_EQ(home.longitude, 118.017);
  EXPECT_FALSE(std::filesystem::exists(configHome_));
}

TEST_F(HomeLocationTest, EachFieldFallsBackToItsDefaultOnItsOwn) {
  struct Case {
    const char* file;
    double latitude;
    double longitude;
  } cases[] = {
      {"[Bazvik]\nOwnLatitude=51.5\n", 51.5, 118.017},
      {"[Bazvik]\nOwnLongitude=0.1\n", 34.517, 0.1},
      {"[Bazvik]\nOwnLatitude=abc\nOwnLongitude=0.1\n", 34.517, 0.1},
      {"[Bazvik]\nOwnLatitude=\nOwnLongitude=0.1\n", 34.517, 0.1},
      {"[Bazvik]\nOwnLatitude=51,5\nOwnLongitude=0,1\n", 34.517, 118.017},
      {"[Bazvik]\nOwnLatitude=51.5x\n", 34.517, 118.017},
      {"[Bazvik]\r\nOwnLatitude=-33.9\r\nOwnLongitude=-151.2\r\n", -33.9, -151.2},
      {"[Bazvik]\nOwnLatitude=1e2\nOwnLongitude=-400\n", 100, -400},     // no range check
      {"[Bazvik]\nOwnLatitude=34.5170000000000001\n", 34.517, 118.017},  // cut to 15 characters
      {"[Bazvik]\nOwnLatitude= 5.500\nOwnLongitude=-0.250\n", 5.5, -0.25},
      {"[bazvik]\nownlatitude = 51.5 \n", 51.5, 118.017},  // the service trims and ignores case
      {"[Other]\nOwnLatitude=1\nOwnLongitude=2\n", 34.517, 118.017},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteSettings(c.file);
    HomeLocation home;
    LoadHomeLocation(home);
    EXPECT_DOUBLE_EQ(home.latitude, c.latitude);
    EXPECT_DOUBLE_EQ(home.longitude, c.longitude);
  }
}

TEST_F(HomeLocationTest, SaveWritesThreeDecimalsThatTheNextLoadReads) {
  struct Case {
    HomeLocation saved;
    const char* file;
    HomeLocation loaded;
  } cases[] = {
      {{5.5, -0.25}, "[Bazvik]\nOwnLatitude= 5.500\nOwnLongitude=-0.250\n", {5.5, -0.25}},
      {{34.5176, 118.0166},
       "[Bazvik]\nOwnLatitude=34.518\nOwnLongitude=118.017\n",
       {34.518, 118.017}},
      {{-33.9, -151.2}, "[Bazvik]\nOwnLatitude=-33.900\nOwnLongitude=-151.200\n", {-33.9, -151.2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::filesystem::remove_all(configHome_);
    EXPECT_TRUE(SaveHomeLocation(c.saved));
    EXPECT_EQ(ReadSettings(), c.file);
    HomeLocation home;
    LoadHomeLocation(home);
    EXPECT_DOUBLE_EQ(home.latitude, c.loaded.latitude);
    EXPECT_DOUBLE_EQ(home.longitude, c.loaded.longitude);
  }
}

TEST_F(HomeLocationTest, SaveReplacesTheEntriesAndKeepsTheRestOfTheFile) {
  WriteSettings("; mine\r\n[Other]\r\nOwnLatitude=1\r\n\r\n[Bazvik]\r\nOwnLongitude=2\r\n");
  EXPECT_TRUE(SaveHomeLocation({51.5, 0.1}));
  EXPECT_EQ(ReadSettings(),
            "; mine\r\n[Other]\r\nOwnLatitude=1\r\n\r\n[Bazvik]\r\nOwnLongitude= 0.100\r\n"
            "OwnLatitude=51.500\r\n");
}

// The pair is one replacement of the file: a save that fails leaves both old values, never a new
// latitude beside an old longitude. The file size limit makes the save fail where the new file
// would be longer than the limit.
TEST_F(HomeLocationTest, AFailedSaveLeavesTheFileAsItWas) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no limit on a process's file size to make a save fail";
#else
  struct Case {
    const char* what;
    std::string before;
    std::size_t limitBelowBefore;  // the limit is this much below the old file's size...
    std::size_t limitAboveBefore;  // ...or this much above it
  } cases[] = {
      {"the file would grow", "[Bazvik]\nOwnLatitude=1\nOwnLongitude=2\n", 0, 2},
      // After the latitude alone (34 characters shorter) the file would fit; after both (28
      // shorter) it does not.
      {"the file would fit after the latitude alone",
       "[Bazvik]\nOwnLatitude=1234567890123456789012345678901234567890\nOwnLongitude=1\n", 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteSettings(c.before);
    bool saved = true;
    {
      ScopedFileSizeLimit limit(c.before.size() - c.limitBelowBefore + c.limitAboveBefore);
      saved = SaveHomeLocation({34.517, 118.017});
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadSettings(), c.before);
  }
#endif
}

TEST_F(HomeLocationTest, DefaultHomeIsReadFromItsTexts) {
  HomeLocation home = DefaultHomeLocation();
  EXPECT_DOUBLE_EQ(home.latitude, 34.517);
  EXPECT_DOUBLE_EQ(home.longitude, 118.017);
}

// The --home text of the command-line tool: two numbers around one comma, signs as typed,
// nothing else.
TEST(ParseHomeLocation, ReadsTwoNumbersAroundOneComma) {
  const struct {
    const char* text;
    bool valid;
    double latitude;
    double longitude;
  } rows[] = {
      {"51.5,0.1", true, 51.5, 0.1},   {"-33.9,-151.2", true, -33.9, -151.2},
      {" 51.5, 0.1", true, 51.5, 0.1},  // leading blanks as ParseReal skips them
      {"1e1,2", true, 10, 2},          {"51.5", false, 0, 0},
      {"51.5,", false, 0, 0},          {",0.1", false, 0, 0},
      {"51.5,0.1,3", false, 0, 0},     {"north,west", false, 0, 0},
      {"51.5;0.1", false, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const Result<HomeLocation> home = ParseHomeLocation(row.text);
    ASSERT_EQ(home.ok(), row.valid);
    if (!home) {
      // Not a position, or, for a text that begins with a letter, not a locator (see below).
      EXPECT_EQ(home.error().message.rfind("'" + std::string(row.text) + "' is not a ", 0), 0u);
      continue;
    }
    EXPECT_DOUBLE_EQ(home->latitude, row.latitude);
    EXPECT_DOUBLE_EQ(home->longitude, row.longitude);
  }
}

// A text that begins with a letter is a Maidenhead locator: the centre of its square, worked out
// by hand (JO62qm: 52.520833 N 13.375 E), or nothing when it is no locator.
TEST(ParseHomeLocation, ReadsALocatorAsTheCentreOfItsSquare) {
  const Result<HomeLocation> berlin = ParseHomeLocation("jo62QM");
  ASSERT_TRUE(berlin.ok());
  EXPECT_NEAR(berlin->latitude, 52.520833, 1e-6);
  EXPECT_NEAR(berlin->longitude, -13.375, 1e-6);
  for (const char* text : {"JO6", "JO62qm1", "SO62", "J,O"}) {
    SCOPED_TRACE(text);
    const Result<HomeLocation> home = ParseHomeLocation(text);
    ASSERT_FALSE(home.ok());
    EXPECT_EQ(home.error().message.rfind("'" + std::string(text) + "' is not a locator: ", 0), 0u);
  }
  const Result<HomeLocation> number = ParseHomeLocation("51.5");
  ASSERT_FALSE(number.ok());
  EXPECT_EQ(number.error().message,
            "'51.5' is not a position: give LAT,LON in decimal degrees (latitude positive north, "
            "longitude positive WEST), such as 51.5,0.1, or a locator such as JO62qm");
}

}  // namespace
