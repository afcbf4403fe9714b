// SPDX-License-Identifier: MIT
// The command grammar that every command of bazvik-cli shares, run through the built program: one
// table of the commands, each asked for its help and version and given a bad command line, and
// the operands each command takes, too few and too many.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdlib>

#include <string>
#include <vector>

#include "tests/tools/cli_run.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

using ::testing::StartsWith;
using CliGrammar = CliTest;

constexpr int kExitUsage = 64;
const std::string kVersionLine = "bazvik-cli " BAZVIK_VERSION "\n";

// Every command of bazvik-cli, in the order of its overview.
// sun where the build has the tz database it needs (not the Windows build).
const std::vector<std::string> kCommands = {
    "lookup", "call", "heading", "home",       "turn",
#if BAZVIK_HAVE_TZDB
    "sun",
#endif
    "spots",  "need", "log",     "import-cty", "check-cty", "update-cty", "install-data",
};

// The commands that `bazvik-cli --help` lists.
std::vector<std::string> OverviewCommands(const std::string& overview) {
  std::vector<std::string> names;
  const std::size_t list = overview.find("Commands:\n");
  std::size_t at = overview.find('\n', list) + 1;
  while (at < overview.size() && overview.compare(at, 2, "  ") == 0) {
    const std::size_t end = overview.find(' ', at + 2);
    names.push_back(overview.substr(at + 2, end - at - 2));
    at = overview.find('\n', at) + 1;
  }
  return names;
}

TEST_F(CliGrammar, TheTableHoldsEveryCommandOfTheOverview) {
  const CliRun overview = Run({"--help"}, root_);
  ASSERT_EQ(overview.status, 0);
  EXPECT_EQ(OverviewCommands(overview.out), kCommands) << overview.out;
}

TEST_F(CliGrammar, EveryCommandAnswersHelpVersionAndAnUnknownOptionAlike) {
  for (const std::string& command : kCommands) {
    SCOPED_TRACE(command);
    const CliRun help = Run({command, "--help"}, root_);
    EXPECT_EQ(help.status, 0);
    const std::string usage = help.out.substr(0, help.out.find('\n'));
    EXPECT_THAT(usage + " ", StartsWith("Usage: bazvik-cli " + command + " "));
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(Run({command, "-h"}, root_).out, help.out);

    const CliRun version = Run({command, "--version"}, root_);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, kVersionLine);
    EXPECT_EQ(version.err, "");

    const CliRun bogus = Run({command, "--bogus"}, root_);
    EXPECT_EQ(bogus.status, kExitUsage);
    EXPECT_EQ(bogus.out, "");
    EXPECT_EQ(bogus.err, "bazvik-cli " + command + ": unknown option '--bogus' (try --help)\n");
  }
}

// Options stand anywhere before "--"; after it every word is an operand, so "--help" there is
// no request for help, and the first request ends the reading of the line.
TEST_F(CliGrammar, OptionsStandAnywhereBeforeTheDoubleDash) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out;
  } cases[] = {
      {{"import-cty", "a.dat", "--version"}, 0, kVersionLine},
      {{"check-cty", "a.dat", "calls", "--data", "dir", "--version"}, 0, kVersionLine},
      {{"heading", "1", "-2", "--version", "3", "4"}, 0, kVersionLine},
      {{"lookup", "--version", "--bogus"}, 0, kVersionLine},
      {{"install-data", "--", "--version", "src"}, kExitUsage, ""},
      {{"update-cty", "--", "--help"}, kExitUsage, ""},
      {{"home", "--bogus", "--version"}, kExitUsage, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const CliRun run = Run(c.args, root_);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out, c.out);
  }
}

// Too few or too many operands, a value missing or given to a flag: usage errors of the one
// shape, each saying what the command wanted.
TEST_F(CliGrammar, OperandsAndValuesThatWillNotDoAreUsageErrorsOfTheOneShape) {
  const struct {
    std::vector<std::string> args;
    std::string reason;
  } cases[] = {
      {{"import-cty"}, "needs one CTY.DAT"},
      {{"import-cty", "a.dat", "b.dat"}, "needs one CTY.DAT; got also 'b.dat'"},
      {{"check-cty", "a.dat"}, "needs CTY.DAT and CALLS; got only 1"},
      {{"install-data", "--out", "dir"}, "needs one SOURCE folder"},
      {{"install-data", "--out=", "src"}, "--out needs a value"},
      {{"update-cty", "now"}, "takes no operands; got also 'now'"},
      {{"update-cty", "--url"}, "--url needs a value"},
      {{"heading", "-33.9"},
       "needs a home and a target, such as HOME_LAT HOME_LON LAT LON or "
       "FN31pr JO62qm; got only 1"},
      {{"home", "1", "-2", "3"}, "needs LOCATOR, or LAT LON; got also '3'"},
      {{"turn", "34", "35"}, "takes one TARGET; got also '35'"},
      {{"turn", "-5"}, "'-5' is not a heading: give 0 to 360 degrees"},
      {{"lookup", "--json=yes"}, "--json takes no value"},
      {{"call", "-x"}, "unknown option '-x'"},
      {{"spots", "--cluster"}, "--cluster needs a value"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    SCOPED_TRACE(c.reason);
    const CliRun run = Run(args, root_);
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "bazvik-cli " + args[0] + ": " + c.reason + " (try --help)\n");
  }
}

// Output that cannot be written (a full disk) ends every command alike: one line with the
// system's reason, and status 74.
TEST_F(CliGrammar, OutputThatCannotBeWrittenIsOneLineAndStatus74) {
#ifdef _WIN32
  GTEST_SKIP() << "a full disk is /dev/full, which Windows lacks";
#else
  const std::string fixtures = BAZVIK_FIXTURES;
  WriteFile(root_ / "dated.dat", "England: 14: 27: EU: 51.5: 0.1: 0.0: G:\n    G,=VER20250101;\n");
  const struct {
    std::string command;
    std::string args;
  } cases[] = {
      {"lookup", "--data " + fixtures + "/world dl"},
      {"call", "--cty " + fixtures + "/cty/cty.dat G4ABC"},
      {"heading", "1 2 3 4"},
      {"home", ""},
      {"sun", "--at 2026-06-21T12:00Z --home FN31 JO62"},
      {"import-cty", (root_ / "dated.dat").string() + " --out " + (root_ / "out").string()},
      {"check-cty", "--help"},
      {"--version", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string err = (root_ / "err").string();
    const int status =
        std::system(("XDG_CONFIG_HOME=" + configHome_.string() + " " + BAZVIK_CLI_PATH + " " +
                     c.command + " " + c.args + " >/dev/full 2>" + err)
                        .c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 74) << status;
    EXPECT_EQ(ReadFile(err),
              "bazvik-cli " + c.command + ": cannot write the output: No space left on device\n");
  }
#endif
}

}  // namespace
