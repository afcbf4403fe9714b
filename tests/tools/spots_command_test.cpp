// SPDX-License-Identifier: MIT
// bazvik-cli spots run as a program on the bundled cty.dat: spot lines of every form on standard
// input, in TSV and JSON, lines that are no spot passed over; and the same session served by a
// loopback cluster of the test's own, which must receive the login and nothing else.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifndef _WIN32
#include "tests/live/cluster_test_server.h"
#endif
#include "tests/tools/cli_run.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

using ::testing::AnyOf;
using ::testing::HasSubstr;
using SpotsCommand = CliTest;

constexpr int kExitUsage = 64;
constexpr int kExitUnavailable = 69;
const std::string kCty = std::string(BAZVIK_SOURCE_DIR) + "/data/cty.dat";

// Spots of every form, with lines that are none between them; the order of the spots is kept.
std::string Session() {
  return "Hello N0CALL, this is a cluster\r\n"
         "DX de W3LPL:     14025.0  VP8LP        CW 12 dB 25 WPM CQ             1234Z FN20\a\a\r\n"
         "garbage \x01\x02\xff line\r\n" +
         std::string(10 * 1024, 'G') + "\r\n" +
         "DX de DL1ABC-#:  7003.5  ja1xyz       up 2                           0001Z\r\n"
         "\x1b[1;33mDX de G4ABC:\x1b[0m   21074.0  G4ABC/MM     FT8 \x1b[32mCQ\x1b[0m   2359Z\r\n"
         "WWV de W0MU <18>:   SFI=150, A=5, K=1\r\n"
         "14025.0  VP8LP       13-Dec-2026 1234Z  tnx\tQSO                     <W3LPL>\r\n"
         "N0CALL de W3LPL-2  13-Dec-2026 1234Z dxspider >\r\n";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

std::vector<std::string> Columns(const std::string& line) {
  std::vector<std::string> columns;
  std::size_t at = 0;
  while (true) {
    const std::size_t tab = line.find('\t', at);
    columns.push_back(line.substr(at, tab - at));
    if (tab == std::string::npos) return columns;
    at = tab + 1;
  }
}

// The TSV output of Session(), column by column (the sun's column only by its words: it is the
// sun at the DX station when the test runs).
void ExpectSessionAnswers(const std::string& out) {
  const std::vector<std::string> lines = Lines(out);
  ASSERT_EQ(lines.size(), 4u) << out;
  const std::vector<std::string> falklands = Columns(lines[0]);
  ASSERT_EQ(falklands.size(), 21u) << lines[0];
  const std::vector<std::string> expected{
      "1234",  "",    "14025.0", "20m", "VP8LP",  "Falkland Islands",
      "VP8",   "13",  "16",      "SA",  "entity", "-51.63",
      "58.72", "169", "6354",    "349", "18503"};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(falklands[i], expected[i]) << i;
  EXPECT_THAT(falklands[17], AnyOf("day", "grey line", "night"));
  EXPECT_EQ(falklands[18], "W3LPL");
  // The spotter's locator is printed as the spotter's; the position stays the entity's.
  EXPECT_EQ(falklands[19], "FN20");
  EXPECT_EQ(falklands[20], "CW 12 dB 25 WPM CQ");

  const std::vector<std::string> japan = Columns(lines[1]);
  ASSERT_EQ(japan.size(), 21u);
  EXPECT_EQ(japan[4], "JA1XYZ");
  EXPECT_EQ(japan[5], "Japan");
  EXPECT_EQ(japan[3], "40m");
  EXPECT_EQ(japan[18], "DL1ABC-#");
  EXPECT_EQ(japan[20], "up 2");

  // Maritime mobile: no entity, so nothing between the call and the spotter.
  const std::vector<std::string> maritime = Columns(lines[2]);
  ASSERT_EQ(maritime.size(), 21u);
  EXPECT_EQ(maritime[4], "G4ABC/MM");
  for (std::size_t i = 5; i <= 17; ++i) EXPECT_EQ(maritime[i], "") << i;
  EXPECT_EQ(maritime[20], "FT8 CQ");

  const std::vector<std::string> listing = Columns(lines[3]);
  ASSERT_EQ(listing.size(), 21u);
  EXPECT_EQ(listing[1], "13-Dec-2026");
  EXPECT_EQ(listing[5], "Falkland Islands");
  EXPECT_EQ(listing[20], "tnx QSO");
}

TEST_F(SpotsCommand, ASpotLineOnStandardInputPrintsTheFalklandsWithHeadingAndDistance) {
  const CliRun run = Run({"spots", "--cty", kCty, "--home", "39,77"}, root_,
                         "DX de W3LPL: 14025.0 VP8LP CW 1234Z\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_THAT(run.out, HasSubstr("\tVP8LP\tFalkland Islands\tVP8\t13\t16\tSA\tentity\t"));
  EXPECT_THAT(run.out, HasSubstr("\t169\t6354\t349\t18503\t"));
}

TEST_F(SpotsCommand, EveryFormFromStandardInputAndNothingForTheRest) {
  const CliRun run = Run({"spots", "--cty", kCty, "--home", "39,77"}, root_, Session());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  ExpectSessionAnswers(run.out);
}

TEST_F(SpotsCommand, JsonKeysAndNulls) {
  const CliRun run = Run({"spots", "--cty", kCty, "--home", "39,77", "--json"}, root_, Session());
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 4u) << run.out;
  EXPECT_THAT(lines[0],
              HasSubstr("{\"time\":\"1234\",\"date\":\"\",\"frequency\":14025.0,\"band\":\"20m\","
                        "\"dxCall\":\"VP8LP\",\"entity\":\"Falkland Islands\",\"primaryPrefix\":"
                        "\"VP8\",\"cqZone\":13,\"ituZone\":16,\"continent\":\"SA\",\"position\":"
                        "\"entity\",\"latitude\":-51.63,\"longitude\":58.72,\"shortPathHeading\":"
                        "169,\"shortPathDistance\":6354,\"longPathHeading\":349,"
                        "\"longPathDistance\":18503,\"sun\":\""));
  EXPECT_THAT(lines[0], HasSubstr("\"spotter\":\"W3LPL\",\"spotterLocator\":\"FN20\",\"comment\":"
                                  "\"CW 12 dB 25 WPM CQ\"}"));
  // Without an entity every value of the annotation is null, texts as well as numbers, as the
  // help says.
  EXPECT_THAT(lines[2], HasSubstr("\"entity\":null,\"primaryPrefix\":null,\"cqZone\":null,"
                                  "\"ituZone\":null,\"continent\":null,\"position\":null,"
                                  "\"latitude\":null,\"longitude\":null,\"shortPathHeading\":null,"
                                  "\"shortPathDistance\":null,\"longPathHeading\":null,"
                                  "\"longPathDistance\":null,\"sun\":null,\"spotter\":"));
  EXPECT_THAT(lines[3], HasSubstr("\"comment\":\"tnx QSO\"}"));
}

#ifndef _WIN32
TEST_F(SpotsCommand, FromALoopbackClusterUntilItDrops) {
  ClusterTestServer cluster("Welcome to the test cluster\r\nPlease enter your call: ", Session());
  const CliRun run = Run({"spots", "--cluster", cluster.address(), "--login", "N0CALL", "--cty",
                          kCty, "--home", "39,77"},
                         root_);
  EXPECT_EQ(run.status, kExitUnavailable);
  ExpectSessionAnswers(run.out);
  EXPECT_EQ(run.err, "bazvik-cli spots: " + cluster.address() + " closed the connection\n");
  // The login, and not one byte of what the cluster sent.
  EXPECT_EQ(cluster.received(), "N0CALL\r\n");
}
#endif

#ifndef _WIN32
TEST_F(SpotsCommand, AClusterThatCannotBeReached) {
  const ClosedPort closed;
  const std::string address = "127.0.0.1:" + std::to_string(closed.port());
  const CliRun run =
      Run({"spots", "--cluster", address, "--login", "N0CALL", "--cty", kCty}, root_);
  EXPECT_EQ(run.status, kExitUnavailable);
  EXPECT_EQ(run.out, "");
  EXPECT_THAT(run.err, HasSubstr("bazvik-cli spots: cannot connect to " + address));
}
#endif

TEST_F(SpotsCommand, CommandLinesThatWillNotDo) {
  const struct {
    std::vector<std::string> args;
    std::string reason;
  } cases[] = {
      {{"--cluster", "127.0.0.1:7300"}, "--cluster needs --login CALL"},
      {{"--login", "N0CALL"}, "--login needs --cluster HOST:PORT"},
      {{"--cluster", "127.0.0.1", "--login", "N0CALL"},
       "--cluster: '127.0.0.1' will not do: a cluster address is HOST:PORT, such as "
       "dxc.example.org:7300, 192.0.2.7:23 or [::1]:7300"},
      {{"--cluster", "127.0.0.1:7300", "--login", "N0CALL sh/dx"},
       "--login: a login call has 3 to 20 letters, digits, '/' and '-', such as N0CALL or "
       "N0CALL-2"},
      {{"VP8LP"}, "takes no operands; got also 'VP8LP'"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"spots"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = Run(args, root_);
    EXPECT_EQ(run.status, kExitUsage) << c.reason;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "bazvik-cli spots: " + c.reason + " (try --help)\n");
  }
}

#ifdef _WIN32
TEST(SpotsCommandFromACluster, LoopbackServersRunOnPosixOnly) {
  GTEST_SKIP() << "the loopback clusters are written on POSIX sockets";
}
#endif

}  // namespace
