// SPDX-License-Identifier: MIT
// bazvik-cli turn, run as a program against Hamlib's real rotctld (dummy rotator) on a free
// loopback port, and against loopback servers that fail: the rotator must end up heading for the
// azimuth printed, and every failure must name the address and the reason.
#include <gtest/gtest.h>

#ifdef _WIN32
TEST(TurnCommand, RunsOnPosixOnly) {
  GTEST_SKIP() << "the rotator is the real rotctld and scripted servers on POSIX sockets, started "
                  "as Linux processes";
}
#else
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "station/rotctld_client.h"
#include "tests/station/rotator_test_servers.h"
#include "tests/tools/cli_run.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

using rotator_test::NothingListening;
using rotator_test::Rotctld;
using rotator_test::ScriptedServer;
using namespace std::chrono_literals;

class TurnCommand : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    ASSERT_TRUE(rotctld_.running()) << "rotctld (Debian package libhamlib-utils) did not start";
  }

  // Whether the dummy rotator leaves 0 degrees within the bound.
  bool HasMoved() const {
    const RotctldClient client(rotctld_.address());
    const auto deadline = std::chrono::steady_clock::now() + rotator_test::kArrivalBound;
    while (std::chrono::steady_clock::now() < deadline) {
      const Result<RotatorPosition> position = client.ReadPosition();
      if (!position.ok()) return false;
      if (position->azimuth > 0) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  // Where the dummy rotator points once it has stopped moving (it turns a few degrees a second).
  double SettledAzimuth() const {
    const RotctldClient client(rotctld_.address());
    const auto deadline = std::chrono::steady_clock::now() + rotator_test::kArrivalBound;
    double last = NAN;
    while (std::chrono::steady_clock::now() < deadline) {
      const Result<RotatorPosition> position = client.ReadPosition();
      if (!position.ok()) {
        ADD_FAILURE() << position.error().message;
        return NAN;
      }
      if (position->azimuth == last) return last;
      last = position->azimuth;
      std::this_thread::sleep_for(300ms);
    }
    return last;
  }

  Rotctld rotctld_;
};

TEST_F(TurnCommand, TurnsToAHeadingOrTheEntityOfACallsignAsCallResolvesIt) {
  const std::string cty = (Fixture("cty") / "cty.dat").string();
  // From the built-in home, England is at 34 degrees and Hawaii at 260 (the worked examples).
  // G4XYZ has a position of its own in the fixture, where `heading` puts it.
  CliRun own = Run({"heading", "34.517", "118.017", "-22.9", "43.2"}, root_);
  ASSERT_EQ(own.status, 0) << own.err;
  const std::string ownHeading = own.out.substr(0, own.out.find(' '));
  struct Case {
    std::vector<std::string> args;
    std::string out;
    double azimuth;
  } cases[] = {
      // In rising order, so that the dummy rotator has little way to go between them.
      {{"7.25"}, "Turning to 7.25 degrees\n", 7.25},
      {{"--long-path", "190"}, "Turning to 10 degrees\n", 10},
      {{"12"}, "Turning to 12 degrees\n", 12},
      {{"--cty", cty, "g4abc"}, "Turning to 34 degrees\n", 34},
      {{"--cty", cty, "--long-path", "KH6"}, "Turning to 80 degrees\n", 80},
      {{"--cty", cty, "g4xyz"}, "Turning to " + ownHeading + " degrees\n", std::stod(ownHeading)},
      // Portable in Hawaii: a plain prefix lookup would take G, England.
      {{"--cty", cty, "G4ABC/KH6"}, "Turning to 260 degrees\n", 260},
  };
  ASSERT_GT(std::stod(ownHeading), 80);
  ASSERT_LT(std::stod(ownHeading), 260);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    std::vector<std::string> args{"turn", "--rotator", rotctld_.address()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CliRun run = Run(args, root_);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
    EXPECT_NEAR(SettledAzimuth(), c.azimuth, 0.01);
  }
}

TEST_F(TurnCommand, ALocatorIsTurnedToFromTheSavedHome) {
  // Home at the centre of FN31pr; JO62qm lies where `heading` says.
  WriteSettings("[Bazvik]\nOwnLatitude=41.729\nOwnLongitude=72.708\n");
  CliRun heading = Run({"heading", "41.729", "72.708", "JO62qm"}, root_);
  ASSERT_EQ(heading.status, 0) << heading.err;
  const std::string degrees = heading.out.substr(0, heading.out.find(' '));
  CliRun run = Run({"turn", "--rotator", rotctld_.address(), "jo62QM"}, root_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Turning to " + degrees + " degrees\n");
  EXPECT_NEAR(SettledAzimuth(), std::stod(degrees), 0.01);
}

TEST_F(TurnCommand, TheAddressComesFromTheSettingsFileAndStopStops) {
  WriteSettings("[Rotator]\nAddress=" + rotctld_.address() + "\n");
  // A turn far enough to take the dummy rotator most of a minute, so that the stop lands on the
  // way however slowly the two programs start.
  CliRun run = Run({"turn", "300"}, root_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Turning to 300 degrees\n");
  ASSERT_TRUE(HasMoved()) << "the rotator did not start turning";
  CliRun stop = Run({"turn", "--stop"}, root_);
  EXPECT_EQ(stop.status, 0) << stop.err;
  EXPECT_EQ(stop.out, "Stopping the rotator\n");
  // Stopped on the way: it stays short of 300 degrees.
  const double stoppedAt = SettledAzimuth();
  EXPECT_GT(stoppedAt, 0);
  EXPECT_LT(stoppedAt, 300);
}

TEST_F(TurnCommand, EveryFailureNamesTheAddressAndTheReason) {
  NothingListening nothing;
  ScriptedServer silent(ScriptedServer::Then::kNeverAnswer);
  ScriptedServer refusing(ScriptedServer::Then::kAnswerAndClose, "RPRT -9\n");
  ScriptedServer halfWay(ScriptedServer::Then::kAnswerAndClose, "RPRT -");
  struct Case {
    std::string address;
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {nothing.address(),
       {"34"},
       "cannot turn the rotator at " + nothing.address() + ": Connection refused"},
      {silent.address(),
       {"34"},
       "cannot turn the rotator at " + silent.address() + ": no answer within 5 seconds"},
      {refusing.address(),
       {"--stop"},
       "cannot stop the rotator at " + refusing.address() +
           ": rotctld answered RPRT -9 (RIG_ERJCTED: Command rejected by the rig)"},
      {halfWay.address(),
       {"34"},
       "cannot turn the rotator at " + halfWay.address() +
           ": the connection closed before rotctld answered"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    std::vector<std::string> args{"turn", "--rotator", c.address};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CliRun run = Run(args, root_);
    EXPECT_EQ(run.status, 69);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "bazvik-cli turn: " + c.err + "\n");
  }
}

TEST_F(TurnCommand, RefusesABadCommandLineWithoutContactingTheRotator) {
  ScriptedServer watching(ScriptedServer::Then::kAnswerAndClose, "RPRT 0\n");
  const std::string cty = (Fixture("cty") / "cty.dat").string();
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{}, 64, "needs a TARGET, or --stop"},
      {{"361"}, 64, "'361' is not a heading: give 0 to 360 degrees"},
      {{"--", "-1"}, 64, "'-1' is not a heading"},
      {{"SN31"}, 64, "'SN31' is not a locator: a locator has 2, 4, 6, 8 or 10 characters"},
      {{"FN31zz"}, 64, "'FN31zz' is not a locator"},
      {{"34", "35"}, 64, "takes one TARGET"},
      {{"--stop", "34"}, 64, "--stop takes no TARGET"},
      {{"--rotator", "nohost:", "34"},
       64,
       "'nohost:' is not a rotator address: an address is HOST:PORT"},
      {{"--rotator", "junk!!", "34"},
       64,
       "'junk!!' is not a rotator address: the host is neither a name"},
      {{"--cty", cty, "QQ1ABC"}, 65, "no entity for 'QQ1ABC' in cty.dat (none)"},
      {{"--cty", cty, "G4ABC/MM"}, 65, "no entity for 'G4ABC/MM' in cty.dat (maritime mobile)"},
      {{"--cty", (root_ / "missing.dat").string(), "g"}, 2, "cannot read '"},
      {{"--cty", Fixture("world/WINCTY.TXT").string(), "g"}, 65, "WINCTY.TXT, line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    std::vector<std::string> args{"turn"};
    // The address goes first, so that a later --rotator of the case overrides it.
    args.insert(args.end(), {"--rotator", watching.address()});
    args.insert(args.end(), c.args.begin(), c.args.end());
    CliRun run = Run(args, root_);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  EXPECT_EQ(watching.connections(), 0);
}

TEST_F(TurnCommand, HelpNamesTheTargetsTheAddressAndTheExitStatuses) {
  CliRun help = Run({"turn", "--help"}, root_);
  for (const char* words : {"localhost:4533", "section Rotator, key Address", "--long-path",
                            "--stop", "--cty FILE", "69 rotctld could not be reached"}) {
    EXPECT_NE(help.out.find(words), std::string::npos) << words;
  }
}

}  // namespace
#endif
