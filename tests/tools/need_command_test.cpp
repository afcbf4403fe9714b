// SPDX-License-Identifier: MIT
// bazvik-cli need, run as a program on a small log and the bundled cty.dat: the statuses of
// calls on a band and mode, in TSV and JSON, calls from standard input, a log left unchanged,
// and the command lines and logs it refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/cli_run.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

using ::testing::HasSubstr;

// Three QSOs the cases rely on. DL1ABC is on 40 m CW, confirmed by LoTW. DL2XYZ gives only FREQ
// 14.074, yet DL5AA on 14074 kHz FT8 comes out unconfirmed, so the band is taken from the
// frequency. K1ABC is on 20 m SSB with a card confirmation but has no DXCC or CQZ field. The first
// two carry entity 230 and zone 14, so any German call shares their slots.
constexpr const char* kLog =
    "<ADIF_VER:5>3.1.4<EOH>\n"
    "<CALL:6>DL1ABC<DXCC:3>230<CQZ:2>14<BAND:3>40M<MODE:2>CW<QSO_DATE:8>20240302"
    "<LOTW_QSL_RCVD:1>Y<EOR>\n"
    "<CALL:6>DL2XYZ<DXCC:3>230<CQZ:2>14<FREQ:6>14.074<MODE:3>FT8<QSO_DATE:8>20240410<EOR>\n"
    "<CALL:5>K1ABC<BAND:3>20M<MODE:3>SSB<QSO_DATE:8>20230101<QSL_RCVD:1>Y<EOR>\n";

// Before each test SetUp writes log.adi under root_ from kLog, so a test that checks the log is
// unchanged always compares against kLog; Cty() and Log() are the paths the command lines pass.
class NeedCommand : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    WriteFile(root_ / "log.adi", kLog);
  }
  // cty.dat is read from the source tree, not from root_, so every test resolves calls against the
  // same bundled file.
  std::string Cty() const { return std::string(BAZVIK_SOURCE_DIR) + "/data/cty.dat"; }
  // generic_string keeps forward slashes, so the path matches the one echoed in error messages
  // such as "cannot read '...'".
  std::string Log() const { return (root_ / "log.adi").generic_string(); }

  // The entity's and the zone's status of each line of TSV.
  static std::vector<std::string> Statuses(const std::string& out) {
    // Each output line must have nine tab-separated columns; zero-based columns 6 and 7 are joined
    // as "entity/zone", for example "new band/new band". A line of another width fails the test
    // and is left out, so a bad line also makes the returned vector shorter.
    std::vector<std::string> statuses;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
      std::vector<std::string> columns;
      std::istringstream fields(line);
      std::string field;
      while (std::getline(fields, field, '\t')) columns.push_back(field);
      EXPECT_EQ(columns.size(), 9u) << line;
      if (columns.size() == 9) statuses.push_back(columns[6] + "/" + columns[7]);
    }
    return statuses;
  }
};

// DL5AA is an unworked German call, so its status depends on which German QSOs match. Germany is
// worked on 40 m CW and 20 m FT8, so 20 m CW is a new slot, 15 m a new band, 7025 kHz SSB a new
// mode, and 14074 kHz FT8 unconfirmed. W1AW is confirmed through K1ABC, which gets its entity from
// cty.dat and matches PHONE with SSB.
TEST_F(NeedCommand, AnswersEachCallOnTheBandAndModeAsked) {
  const struct {
    std::vector<std::string> options;
    std::string call;
    std::string statuses;
  } cases[] = {
      {{"--band", "20m", "--mode", "CW"}, "DL5AA", "new slot/new slot"},
      {{"--band", "15M", "--mode", "CW"}, "DL5AA", "new band/new band"},
      {{"--freq", "7025", "--mode", "SSB"}, "DL5AA", "new mode/new mode"},
      {{"--freq", "14074", "--mode", "FT8"}, "DL5AA", "unconfirmed/unconfirmed"},
      {{"--band", "40m", "--mode", "cw"}, "DL9ZZ", "confirmed/confirmed"},
      {{"--band", "40m", "--mode", "CW"}, "DL1ABC", "dupe/dupe"},
      {{"--band", "20m", "--mode", "PHONE"}, "W1AW", "confirmed/confirmed"},  // entity from cty.dat
      {{"--band", "20m", "--mode", "CW"}, "VK9XX", "new one/new one"},
      {{"--mode", "CW"}, "DL5AA", "unknown/unknown"},                      // no band
      {{"--freq", "27555"}, "DL5AA", "unknown/unknown"},                   // in no band, no mode
      {{"--band", "20m", "--mode", "CW"}, "G4ABC/MM", "unknown/unknown"},  // no entity
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call + " " + ::testing::PrintToString(c.options));
    // The fixed options come first, then the case's options, and the call last as the only
    // operand.
    std::vector<std::string> args = {"need", "--log", Log(), "--cty", Cty()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(c.call);
    const CliRun run = Run(args, root_);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Exactly one answer line is expected for the one call.
    EXPECT_EQ(Statuses(run.out), std::vector<std::string>{c.statuses});
  }
}

TEST_F(NeedCommand, SaysWhyInTsvAndJsonAndReadsCallsFromStandardInput) {
  // No call operand is given, so the call comes from the standard input text "DL5AA\n".
  const CliRun tsv = Run({"need", "--log", Log(), "--cty", Cty(), "--band", "15m", "--mode", "CW"},
                         root_, "DL5AA\n");
  EXPECT_EQ(tsv.status, 0) << tsv.err;
  EXPECT_EQ(
      tsv.out,
      "DL5AA\tFEDERAL REPUBLIC OF GERMANY\t230\t14\t15M\tCW\tnew band\tnew band\tnew band: 15 m "
      "(FEDERAL REPUBLIC OF GERMANY); worked DL1ABC on 40 m CW on 2024-03-02, confirmed by "
      "LoTW; DL5AA resolved through cty.dat\n");
  // Without --band or --freq, band and mode are null and both statuses are unknown, yet the why
  // still names the matching QSO. G4ABC/MM also gets null entity, dxcc and cqZone.
  const CliRun json =
      Run({"need", "--log", Log(), "--cty", Cty(), "--json", "DL5AA", "G4ABC/MM"}, root_);
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(
      json.out,
      "{\"call\":\"DL5AA\",\"entity\":\"FEDERAL REPUBLIC OF GERMANY\",\"dxcc\":230,\"cqZone\":14,"
      "\"band\":null,\"mode\":null,\"status\":\"unknown\",\"zoneStatus\":\"unknown\",\"why\":"
      "\"unknown: band unknown; worked DL1ABC on 40 m CW on 2024-03-02, confirmed by LoTW; DL5AA "
      "resolved through cty.dat\"}\n"
      "{\"call\":\"G4ABC/MM\",\"entity\":null,\"dxcc\":null,\"cqZone\":null,\"band\":null,"
      "\"mode\":null,\"status\":\"unknown\",\"zoneStatus\":\"unknown\",\"why\":\"unknown: entity "
      "unknown\"}\n");
}

TEST_F(NeedCommand, ReadsSeveralLogsAndChangesNone) {
  // VK9AA has entity 35 on 20 m CW with no CQZ and no confirmation, so VK9XX's entity is only
  // worked.
  WriteFile(root_ / "more.adi", "<CALL:5>VK9AA<DXCC:2>35<BAND:3>20M<MODE:2>CW<EOR>");
  // The modification time is taken before the run, so a rewrite with identical bytes would still
  // be caught after it.
  const auto written = std::filesystem::last_write_time(root_ / "log.adi");
  const CliRun run = Run({"need", "--log", Log(), "--log", (root_ / "more.adi").generic_string(),
                          "--cty", Cty(), "--band", "20m", "--mode", "CW", "VK9XX"},
                         root_);
  EXPECT_EQ(run.status, 0) << run.err;
  // The second log's QSO has no CQ zone: the zone is still needed.
  EXPECT_EQ(Statuses(run.out), std::vector<std::string>{"unconfirmed/new one"});
  EXPECT_EQ(ReadFile(root_ / "log.adi"), kLog);
  EXPECT_EQ(std::filesystem::last_write_time(root_ / "log.adi"), written);
}

TEST_F(NeedCommand, WithoutLogOptionsReadsTheLogsTheSettingsName) {
  WriteFile(root_ / "more.adi", "<CALL:5>VK9AA<DXCC:2>35<BAND:3>20M<MODE:2>CW<EOR>");
  WriteSettings("[Log]\nFile1=" + Log() + "\nFile2=" + (root_ / "more.adi").generic_string() +
                "\n");
  const CliRun run =
      Run({"need", "--cty", Cty(), "--band", "20m", "--mode", "CW", "VK9XX", "DL5AA"}, root_);
  EXPECT_EQ(run.status, 0) << run.err;
  // Answers come in the order of the operands.
  EXPECT_EQ(Statuses(run.out),
            (std::vector<std::string>{"unconfirmed/new one", "new slot/new slot"}));

  // --log wins over the settings.
  const CliRun given = Run(
      {"need", "--log", Log(), "--cty", Cty(), "--band", "20m", "--mode", "CW", "VK9XX"}, root_);
  // With --log only log.adi is read, so entity 35 is absent and VK9XX is a new one.
  EXPECT_EQ(Statuses(given.out), std::vector<std::string>{"new one/new one"});

  // A file the settings name that cannot be read is named, as one given with --log.
  WriteSettings("[Log]\nFile1=" + (root_ / "gone.adi").generic_string() + "\n");
  // The run has no band or mode, and it still ends with status 66 and names the missing file from
  // the settings.
  const CliRun gone = Run({"need", "--cty", Cty(), "VK9XX"}, root_);
  EXPECT_EQ(gone.status, 66);
  EXPECT_THAT(gone.err, HasSubstr("cannot read '" + (root_ / "gone.adi").generic_string() + "'"));
}

// The confirmations that count are the settings' also when the log is given with --log.
TEST_F(NeedCommand, CountsTheConfirmationsTheSettingsName) {
  // JA1AA is confirmed only by eQSL, on the same 20 m CW slot the JA5XX query asks about.
  WriteFile(root_ / "eqsl.adi",
            "<CALL:5>JA1AA<DXCC:3>339<CQZ:2>25<BAND:3>20M<MODE:2>CW<EQSL_QSL_RCVD:1>Y<EOR>");
  const std::vector<std::string> args = {"need",  "--log",  (root_ / "eqsl.adi").generic_string(),
                                         "--cty", Cty(),    "--band",
                                         "20m",   "--mode", "CW",
                                         "JA5XX"};
  // No settings have been written yet in this test, and eQSL does not count by default.
  const CliRun plain = Run(args, root_);
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(Statuses(plain.out), std::vector<std::string>{"unconfirmed/unconfirmed"})
      << "eQSL does not count unless the settings say so";
  // The same arguments are run again; only the settings change, and that alone makes the status
  // confirmed.
  WriteSettings("[Log]\nConfirmations=LoTW,Card,eQSL\n");
  const CliRun counted = Run(args, root_);
  EXPECT_EQ(counted.status, 0) << counted.err;
  EXPECT_EQ(Statuses(counted.out), std::vector<std::string>{"confirmed/confirmed"});
}

TEST_F(NeedCommand, RefusesBadCommandLinesAndLogsThatCannotBeRead) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"need", "DL5AA"},
       64,
       "bazvik-cli need: needs the log: --log FILE, or File1= in [Log] of BAZVIK.INI (try "
       "--help)\n"},
      {{"need", "--log", "missing.adi", "DL5AA"},
       66,
       "bazvik-cli need: cannot read 'missing.adi'\n"},
      {{"need", "--log", "log.adi", "--band", "11m", "DL5AA"},
       64,
       "bazvik-cli need: unknown band '11m' (try --help)\n"},
      {{"need", "--log", "log.adi", "--mode", "XYZ", "DL5AA"},
       64,
       "bazvik-cli need: unknown mode 'XYZ' (try --help)\n"},
      {{"need", "--log", "log.adi", "--freq", "14.0.74", "DL5AA"},
       64,
       "bazvik-cli need: the frequency '14.0.74' is no number of kHz (try --help)\n"},
      {{"need", "--log", "log.adi", "--band", "20m", "--freq", "14074", "DL5AA"},
       64,
       "bazvik-cli need: give --band or --freq, not both (try --help)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::vector<std::string> args = c.args;
    // --cty is put right after "need", so each case keeps its own argument order; the messages
    // show the log path echoed exactly as given.
    args.insert(args.begin() + 1, {"--cty", Cty()});
    const CliRun run = Run(args, root_);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.message);
    // Standard output stays empty on every refusal, so nothing partial is printed before the
    // error.
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
