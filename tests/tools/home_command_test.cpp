// SPDX-License-Identifier: MIT
// bazvik-cli home, run as a program: it shows the home location the window loads, and saves a new
// one into the settings file byte for byte as the home location dialog does.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdlib>

#include <string>

#include "tests/tools/cli_run.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

using HomeCommand = CliTest;

TEST_F(HomeCommand, ShowsTheSavedHomeWithItsLocator) {
  struct Case {
    const char* settings;
    const char* out;
  } cases[] = {
      {"", "34.517\t118.017\tDM04xm\n"},  // the built-in home, 34.517 N 118.017 W
      {"[Bazvik]\nOwnLatitude=-33.9\nOwnLongitude=-151.2\n", "-33.900\t-151.200\tQF56oc\n"},
      {"[Bazvik]\nOwnLatitude= 5.500\nOwnLongitude=-0.250\n", "5.500\t-0.250\tJJ05dm\n"},
      {"[Bazvik]\nOwnLatitude=abc\nOwnLongitude=0.1\n", "34.517\t0.100\tIM94wm\n"},
      // No range is checked, and a latitude beyond the pole has no locator.
      {"[Bazvik]\nOwnLatitude=1e2\nOwnLongitude=-400\n", "100.000\t-400.000\t\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    WriteSettings(c.settings);
    CliRun run = Run({"home"}, root_);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(HomeCommand, SavesAsTheHomeLocationDialogDoes) {
  struct Case {
    std::vector<std::string> args;
    const char* file;
    const char* out;
  } cases[] = {
      // A locator stands for the centre of its square: FN31pr is 41.729167 N 72.708333 W.
      {{"FN31pr"},
       "[Bazvik]\nOwnLatitude=41.729\nOwnLongitude=72.708\n",
       "41.729\t72.708\tFN31pr\n"},
      {{"qf56OD"},
       "[Bazvik]\nOwnLatitude=-33.854\nOwnLongitude=-151.208\n",
       "-33.854\t-151.208\tQF56od\n"},
      {{"JJ"}, "[Bazvik]\nOwnLatitude= 5.000\nOwnLongitude=-10.000\n", "5.000\t-10.000\tJJ55aa\n"},
      // Numbers go out with three decimals and the dialog's width of 6: " 5.500" has a blank.
      {{"5.5", "-0.25"},
       "[Bazvik]\nOwnLatitude= 5.500\nOwnLongitude=-0.250\n",
       "5.500\t-0.250\tJJ05dm\n"},
      {{"34.5176", "118.0166"},
       "[Bazvik]\nOwnLatitude=34.518\nOwnLongitude=118.017\n",
       "34.518\t118.017\tDM04xm\n"},
      {{"--", "-33.9", "-151.2"},
       "[Bazvik]\nOwnLatitude=-33.900\nOwnLongitude=-151.200\n",
       "-33.900\t-151.200\tQF56oc\n"},
      {{"51.5,0.1"},
       "[Bazvik]\nOwnLatitude=51.500\nOwnLongitude= 0.100\n",
       "51.500\t0.100\tIO91wm\n"},
      {{"500", "0"}, "[Bazvik]\nOwnLatitude=500.000\nOwnLongitude= 0.000\n", "500.000\t0.000\t\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    std::filesystem::remove_all(configHome_);
    std::vector<std::string> args{"home"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CliRun run = Run(args, root_);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(configHome_ / kUserFolderName / "BAZVIK.INI"), c.file);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(Run({"home"}, root_).out, c.out);
  }
}

TEST_F(HomeCommand, KeepsTheRestOfTheSettingsFile) {
  WriteSettings("; my station\r\n[Rotator]\r\nAddress=shack:4533\r\n[Bazvik]\r\nOwnLatitude=1\r\n");
  ASSERT_EQ(Run({"home", "JO62qm"}, root_).status, 0);
  EXPECT_EQ(ReadFile(configHome_ / kUserFolderName / "BAZVIK.INI"),
            "; my station\r\n[Rotator]\r\nAddress=shack:4533\r\n[Bazvik]\r\nOwnLatitude=52.521\r\n"
            "OwnLongitude=-13.375\r\n");
}

TEST_F(HomeCommand, RefusesWhatIsNoPositionAndSavesNothing) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"FN3"}, "'FN3' is not a locator: a locator has 2, 4, 6, 8 or 10 characters in pairs"},
      {{"SN31"}, "'SN31' is not a locator: a locator has"},
      {{"FN31pr21rn00"}, "is not a locator: "},
      {{"abc", "1"}, "'abc' is not a number"},
      {{"51.5", "1x"}, "'1x' is not a number"},
      {{"51.5"}, "'51.5' is not a position: give LAT,LON"},
      {{"1", "2", "3"}, "needs LOCATOR, or LAT LON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    std::vector<std::string> args{"home"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CliRun run = Run(args, root_);
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_FALSE(std::filesystem::exists(configHome_ / kUserFolderName));
  }
}

TEST_F(HomeCommand, ASettingsFileThatCannotBeWrittenIsAnError) {
  // A file where the settings folder should be: the folder cannot be made.
  WriteFile(configHome_ / kUserFolderName, "not a folder");
  CliRun run = Run({"home", "JO62qm"}, root_);
  EXPECT_EQ(run.status, 74);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("cannot save the home location in the settings file '" +
                         (configHome_ / kUserFolderName / "BAZVIK.INI").generic_string() + "'"),
            std::string::npos)
      << run.err;
}

// A settings file that exists but cannot be read gives the defaults, as in the window, and a
// word on standard error in every command that reads the home location.
TEST_F(HomeCommand, AnUnreadableSettingsFileIsReportedAndTheDefaultUsed) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows does not open a folder as a file, so the failure is not a read's";
#else
  std::filesystem::create_directories(configHome_ / "bazvik" / "BAZVIK.INI");  // reads fail
  const std::string says = "cannot read the settings file '" +
                           (configHome_ / "bazvik" / "BAZVIK.INI").string() +
                           "': Is a directory; using the default home location\n";
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"home"}, "34.517\t118.017\tDM04xm\n"},
      {{"lookup", "--data", BAZVIK_FIXTURES "/world", "dl"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const CliRun run = Run(c.args, root_);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "bazvik-cli " + c.args[0] + ": " + says);
    if (!c.out.empty()) {
      EXPECT_EQ(run.out, c.out);
    }
  }
#endif
}

// Without a folder for the settings file the message says so, rather than naming an empty path.
TEST_F(HomeCommand, NoFolderForTheSettingsFileIsSaidInWords) {
#ifdef _WIN32
  GTEST_SKIP() << "Wine gives every process an APPDATA of its own";
#else
  const std::filesystem::path err = root_ / "err";
  const int status = std::system(("env -u XDG_CONFIG_HOME -u HOME " BAZVIK_CLI_PATH " home 1 2 2>" +
                                  err.string() + " >/dev/null")
                                     .c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 74) << status;
  EXPECT_EQ(ReadFile(err),
            "bazvik-cli home: cannot save the home location: neither XDG_CONFIG_HOME nor HOME "
            "names a folder for the settings file\n");
#endif
}

TEST_F(HomeCommand, HelpTellsTheFormsAndTheSignConvention) {
  CliRun help = Run({"home", "--help"}, root_);
  EXPECT_NE(help.out.find("positive WEST"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("bazvik-cli home FN31pr\n  41.729\t72.708\tFN31pr\n"), std::string::npos);
}

}  // namespace
