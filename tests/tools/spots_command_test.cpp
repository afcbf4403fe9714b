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

// A small log: Germany worked on 40 m CW and confirmed, and on 20 m FT8; the Falklands on 20 m
// FT4 (confirmed by eQSL only); the USA by a QSO of an unknown band.
constexpr const char* kSpotsLog =
    "<CALL:6>DL1ABC<DXCC:3>230<BAND:3>40M<MODE:2>CW<LOTW_QSL_RCVD:1>Y<EOR>\n"
    "<CALL:6>DL2XYZ<DXCC:3>230<FREQ:6>14.074<MODE:3>FT8<EOR>\n"
    "<CALL:5>VP8LP<DXCC:3>141<BAND:3>20M<MODE:4>MFSK<SUBMODE:3>FT4<EQSL_QSL_RCVD:1>Y<EOR>\n"
    "<CALL:5>K1ABC<DXCC:3>291<BAND:3>?\?\?<FREQ:1>0<MODE:3>SSB<QSL_RCVD:1>Y<EOR>\n";

// The last column of each line.
std::vector<std::string> LastColumns(const std::string& out, std::size_t columns) {
  std::vector<std::string> last;
  for (const std::string& line : Lines(out)) {
    const std::vector<std::string> fields = Columns(line);
    EXPECT_EQ(fields.size(), columns) << line;
    last.push_back(fields.back());
  }
  return last;
}

TEST_F(SpotsCommand, WithALogEachSpotGetsItsNeedOnItsBandInTheModeItsCommentNames) {
  WriteFile(root_ / "log.adi", kSpotsLog);
  const std::string log = (root_ / "log.adi").generic_string();
  const struct {
    std::string spot;
    std::string need;
  } cases[] = {
      {"DX de W3LPL: 7010.0 DL5AA CW 24 WPM 1234Z", "confirmed"},
      {"DX de W3LPL: 7010.0 DL1ABC CW 1234Z", "dupe"},
      {"DX de W3LPL: 14074.0 DL5AA FT8 -12 dB 1234Z", "unconfirmed"},
      {"DX de W3LPL: 14025.0 DL5AA cq CW 1234Z", "new slot"},  // the first word naming a mode
      {"DX de W3LPL: 21074.0 DL5AA FT8 1234Z", "new band"},
      {"DX de W3LPL: 7150.0 DL5AA USB 1234Z", "new mode"},
      {"DX de W3LPL: 14080.0 VP8LP FT4 1234Z", "unconfirmed"},  // eQSL does not count
      {"DX de W3LPL: 14012.0 VK9XX 1234Z", "new one"},          // no mode, yet never worked
      {"DX de W3LPL: 14012.0 DL5AA up 2 1234Z", "unknown"},     // worked, the mode unknown
      {"DX de W3LPL: 14200.0 W1AW USB 1234Z", "unknown"},       // a QSO of an unknown band
      {"DX de W3LPL: 14012.0 G4ABC/MM CW 1234Z", "unknown"},    // no entity
      {"14025.0  DL5AA  13-Dec-2026 1234Z  FT8 <W3LPL>", "unconfirmed"},
  };
  std::string input;
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    input += c.spot + "\n";
    expected.push_back(c.need);
  }
  const CliRun tsv = Run({"spots", "--cty", kCty, "--home", "39,77", "--log", log}, root_, input);
  EXPECT_EQ(tsv.status, 0) << tsv.err;
  EXPECT_EQ(tsv.err, "");
  EXPECT_EQ(LastColumns(tsv.out, 22), expected);

  // JSON: the need after the comment.
  const CliRun json =
      Run({"spots", "--cty", kCty, "--home", "39,77", "--log", log, "--json"}, root_, input);
  EXPECT_EQ(json.status, 0) << json.err;
  const std::vector<std::string> lines = Lines(json.out);
  ASSERT_EQ(lines.size(), expected.size()) << json.out;
  EXPECT_THAT(lines[0], HasSubstr("\"comment\":\"CW 24 WPM\",\"need\":\"confirmed\"}"));
  EXPECT_THAT(lines[10], HasSubstr("\"entity\":null,"));
  EXPECT_THAT(lines[10], HasSubstr("\"need\":\"unknown\"}"));
}

TEST_F(SpotsCommand, TheLogsTheSettingsNameUnlessOneIsGivenAndNoneThatCannotBeRead) {
  WriteFile(root_ / "log.adi", kSpotsLog);
  WriteFile(root_ / "more.adi", "<CALL:5>VK9AA<DXCC:2>35<BAND:3>20M<MODE:2>CW<QSL_RCVD:1>Y<EOR>");
  WriteSettings("[Log]\nFile1=" + (root_ / "log.adi").generic_string() +
                "\nFile2=" + (root_ / "more.adi").generic_string() + "\n");
  const std::string input =
      "DX de W3LPL: 14012.0 VK9XX CW 1234Z\nDX de W3LPL: 7010.0 DL5AA CW 1234Z\n";
  const CliRun named = Run({"spots", "--cty", kCty, "--home", "39,77"}, root_, input);
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(LastColumns(named.out, 22), (std::vector<std::string>{"confirmed", "confirmed"}));

  // --log wins over the settings.
  const CliRun given = Run(
      {"spots", "--cty", kCty, "--home", "39,77", "--log", (root_ / "more.adi").generic_string()},
      root_, input);
  EXPECT_EQ(given.status, 0) << given.err;
  EXPECT_EQ(LastColumns(given.out, 22), (std::vector<std::string>{"confirmed", "new one"}));

  // The confirmations the settings count: without the card, VK9XX is only worked.
  WriteSettings("[Log]\nFile1=" + (root_ / "more.adi").generic_string() + "\nConfirmations=LoTW\n");
  const CliRun lotw = Run({"spots", "--cty", kCty, "--home", "39,77"}, root_, input);
  EXPECT_EQ(LastColumns(lotw.out, 22), (std::vector<std::string>{"unconfirmed", "new one"}));

  // A log that cannot be read is named, and no spot is answered without it.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--log", (root_ / "gone.adi").generic_string()},
        std::vector<std::string>{}}) {
    WriteSettings("[Log]\nFile1=" + (root_ / "gone.adi").generic_string() + "\n");
    std::vector<std::string> command{"spots", "--cty", kCty, "--home", "39,77"};
    command.insert(command.end(), args.begin(), args.end());
    const CliRun gone = Run(command, root_, input);
    EXPECT_EQ(gone.status, 66);
    EXPECT_EQ(gone.out, "");
    EXPECT_EQ(gone.err,
              "bazvik-cli spots: cannot read '" + (root_ / "gone.adi").generic_string() + "'\n");
  }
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
