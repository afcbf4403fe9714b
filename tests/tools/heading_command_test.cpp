// bazvik-cli heading, run as a program. Expected values are the great-circle worked examples.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/cli_run.h"

namespace {

using HeadingCommand = CliTest;

TEST_F(HeadingCommand, PrintsHeadingAndDistanceWithTheirWords) {
  struct Case {
    std::vector<std::string> coordinates;
    const char* out;
  } cases[] = {
      {{"34.517", "118.017", "51.5", "0.1"}, "34 degrees\t5404 miles\n"},
      {{"34.517", "118.017", "-33.9", "-151.2"}, "241 degrees\t7525 miles\n"},
      {{"34.517", "118.017", "35.7", "-139.7"}, "306 degrees\t5464 miles\n"},
      {{"34.517", "118.017", "60", "118.3"}, "360 degrees\t1759 miles\n"},
      {{"0", "118.017", "51.5", "0.1"}, "35 degrees\t7384 miles\n"},
      // Unreadable texts count as 0, as in the window: the target is 0 N 0 W.
      {{"34.517", "118.017", "abc", ""}, "73 degrees\t7786 miles\n"},
      {{"34.517", "118.017", "51,5", "0.1x"}, "73 degrees\t7786 miles\n"},
      {{"--", "34.517", "118.017", "-.0", "-"}, "73 degrees\t7786 miles\n"},
      {{"34.517", "118.017", "34.517", "118.017"}, "179 degrees\t0 miles\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"heading"};
    args.insert(args.end(), c.coordinates.begin(), c.coordinates.end());
    SCOPED_TRACE(c.out);
    CliRun run = Run(args, root_);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(HeadingCommand, WrongArgumentsAreAUsageErrorOfOneLine) {
  const std::vector<std::vector<std::string>> cases = {
      {"heading"},
      {"heading", "1", "2", "3"},
      {"heading", "1", "2", "3", "4", "5"},
      {"heading", "1", "2", "3", "-x"},
      {"heading", "--bogus", "1", "2", "3", "4"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.size());
    CliRun run = Run(args, root_);
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
}

TEST_F(HeadingCommand, HelpStatesTheSignConventionWithAnExample) {
  CliRun help = Run({"heading", "--help"}, root_);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("positive WEST"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("bazvik-cli heading 34.517 118.017 -33.9 -151.2"), std::string::npos);
  EXPECT_EQ(Run({"heading", "--version"}, root_).out, "bazvik-cli 1.0\n");
}

}  // namespace
