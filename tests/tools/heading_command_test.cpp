// SPDX-License-Identifier: MIT
// bazvik-cli heading, run as a program. Expected values are the great-circle worked examples.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/cli_run.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

using HeadingCommand = CliTest;

// Each case gives LAT LON LAT LON with longitude positive west, so 118.017 is west and -151.2 is
// east, and the expected line is the rounded heading, a tab, the rounded miles and a newline.
TEST_F(HeadingCommand, PrintsHeadingAndDistanceWithTheirWords) {
  struct Case {
    // Words after "heading", in the order given on the command line.
    std::vector<std::string> coordinates;
    const char* out;
  } cases[] = {
      {{"34.517", "118.017", "51.5", "0.1"}, "34 degrees\t5404 miles\n"},
      {{"34.517", "118.017", "-33.9", "-151.2"}, "241 degrees\t7525 miles\n"},
      {{"34.517", "118.017", "35.7", "-139.7"}, "306 degrees\t5464 miles\n"},
      {{"34.517", "118.017", "60", "118.3"}, "360 degrees\t1759 miles\n"},
      {{"0", "118.017", "51.5", "0.1"}, "35 degrees\t7384 miles\n"},
      // Numbers by the window's rules: 0 N 0 W written three ways.
      {{"34.517", "118.017", "0", "0"}, "73 degrees\t7786 miles\n"},
      {{"--", "34.517", "118.017", "-.0", "0e5"}, "73 degrees\t7786 miles\n"},
      {{"34.517", "118.017", "34.517", "118.017"}, "179 degrees\t0 miles\n"},
  };
  // Each case runs the program once, with "heading" followed by the case's words.
  for (const Case& c : cases) {
    std::vector<std::string> args{"heading"};
    args.insert(args.end(), c.coordinates.begin(), c.coordinates.end());
    // The expected line names the failing case in the test's output.
    SCOPED_TRACE(c.out);
    CliRun run = Run(args, root_);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    // A good answer also writes nothing to standard error.
    EXPECT_EQ(run.err, "");
  }
}

// A locator or LAT,LON at either end stands for its position: the answer is the one for the
// centre's coordinates, worked out by hand from the grid (FN31pr: 41.729167 N 72.708333 W; JO62qm:
// 52.520833 N 13.375 E; QF56od: 33.854167 S 151.208333 E; JJ: 5 N 10 E).
TEST_F(HeadingCommand, ALocatorAtEitherEndStandsForTheCentreOfItsSquare) {
  // Each case pairs a locator form with the bare numbers of its square's centre, so a case checks
  // the two give the same output rather than a fixed heading.
  struct Case {
    std::vector<std::string> withLocators;
    // East is negative here, so JO62qm's 13.375 E is written -13.375.
    std::vector<std::string> withNumbers;
  } cases[] = {
      {{"FN31pr", "JO62qm"}, {"41.729167", "72.708333", "52.520833", "-13.375"}},
      {{"fn31PR", "jo62QM"}, {"41.729167", "72.708333", "52.520833", "-13.375"}},
      {{"JO62qm", "QF56od"}, {"52.520833", "-13.375", "-33.854167", "-151.208333"}},
      {{"34.517", "118.017", "QF56od"}, {"34.517", "118.017", "-33.854167", "-151.208333"}},
      {{"QF56od", "34.517", "118.017"}, {"-33.854167", "-151.208333", "34.517", "118.017"}},
      {{"34.517,118.017", "JJ"}, {"34.517", "118.017", "5", "-10"}},
      {{"JJ", "-33.9,-151.2"}, {"5", "-10", "-33.9", "-151.2"}},
      {{"-33.9,-151.2", "51.5", "0.1"}, {"-33.9", "-151.2", "51.5", "0.1"}},
  };
  for (const Case& c : cases) {
    // Only the first two words label the trace, even where a case has three.
    SCOPED_TRACE(c.withLocators[0] + " " + c.withLocators[1]);
    std::vector<std::string> locatorArgs{"heading"};
    locatorArgs.insert(locatorArgs.end(), c.withLocators.begin(), c.withLocators.end());
    std::vector<std::string> numberArgs{"heading"};
    numberArgs.insert(numberArgs.end(), c.withNumbers.begin(), c.withNumbers.end());
    CliRun withLocators = Run(locatorArgs, root_);
    CliRun withNumbers = Run(numberArgs, root_);
    EXPECT_EQ(withLocators.status, 0) << withLocators.err;
    EXPECT_EQ(withLocators.out, withNumbers.out);
    // Without this check, two runs that both failed with empty output would still pass the
    // comparison above.
    EXPECT_NE(withLocators.out.find(" degrees\t"), std::string::npos) << withLocators.out;
  }
  // The worked example from the default home to England, with England's square as the target:
  // IO91wm's centre, 51.520833 N 0.125 W, is 34 degrees and 5402 miles away.
  EXPECT_EQ(Run({"heading", "34.517", "118.017", "IO91wm"}, root_).out, "34 degrees\t5402 miles\n");
}

// FN3 has an odd length, the z in JO62qz is beyond A-X, and the S in SN31 is beyond A-R.
TEST_F(HeadingCommand, AWordThatIsNoLocatorSaysWhatALocatorLooksLike) {
  const std::vector<std::vector<std::string>> cases = {
      {"heading", "FN3", "JO62qm"},
      {"heading", "FN31pr", "JO62qz"},
      {"heading", "34.517", "118.017", "SN31"},
  };
  for (const auto& args : cases) {
    // args[1] is the first word after "heading", which is not always the bad word.
    SCOPED_TRACE(args[1]);
    CliRun run = Run(args, root_);
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("is not a locator: a locator has 2, 4, 6, 8 or 10 characters in pairs: "
                           "two letters A-R, two digits, two letters A-X"),
              std::string::npos)
        << run.err;
    // The first newline must be the last character, so the message is a single line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
  // A lone number before a locator is neither a position nor half of LAT LON, so it is refused
  // with a hint to write LAT,LON.
  CliRun notAPosition = Run({"heading", "51.5", "JO62qm"}, root_);
  EXPECT_EQ(notAPosition.status, 64);
  EXPECT_NE(notAPosition.err.find("'51.5' is not a position: give LAT,LON"), std::string::npos)
      << notAPosition.err;
}

// Every word is read whole: a typo is refused and named, never taken for 0 and answered with a
// plausible heading.
TEST_F(HeadingCommand, AWordThatIsNeitherANumberNorALocatorIsRefusedByName) {
  // Where a position takes two words, each must be a whole number: "51,5", "0.1x", a lone "-" and
  // the empty word are named, and so are "pr" after FN31 and "x" after 51.5.
  const struct {
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {{"heading", "abc", "def", "1", "2"}, "'abc' is not a number"},
      {{"heading", "34.517", "118.017", "51,5", "0.1"}, "'51,5' is not a number"},
      {{"heading", "34.517", "118.017", "51.5", "0.1x"}, "'0.1x' is not a number"},
      {{"heading", "--", "34.517", "118.017", "-.0", "-"}, "'-' is not a number"},
      {{"heading", "34.517", "118.017", "51.5", ""}, "'' is not a number"},
      {{"heading", "FN31", "pr", "JO62qm"}, "'pr' is not a number"},
      {{"heading", "FN31pr", "51.5", "x"}, "'x' is not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    CliRun run = Run(c.args, root_);
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, testing::HasSubstr(c.named));
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
}

// Zero words, a locator alone, three or five numbers, and an option word after the third number
// fit no form and are usage errors.
TEST_F(HeadingCommand, WrongArgumentsAreAUsageErrorOfOneLine) {
  const std::vector<std::vector<std::string>> cases = {
      {"heading"},
      {"heading", "FN31"},
      {"heading", "1", "2", "3"},
      {"heading", "1", "2", "3", "4", "5"},
      {"heading", "1", "2", "3", "-x"},
  };
  for (const auto& args : cases) {
    // The word count, "heading" included, labels each case.
    SCOPED_TRACE(args.size());
    CliRun run = Run(args, root_);
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "");
    // On an empty string size() - 1 wraps to npos, which find also returns, so without this
    // assertion the one-line check below would pass on silence.
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
}

// The help must state that west is positive, with an example that has an east longitude written
// negative.
TEST_F(HeadingCommand, HelpStatesTheSignConventionWithAnExample) {
  CliRun help = Run({"heading", "--help"}, root_);
  EXPECT_NE(help.out.find("positive WEST"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("bazvik-cli heading 34.517 118.017 -33.9 -151.2"), std::string::npos);
}

}  // namespace
