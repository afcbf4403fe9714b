// SPDX-License-Identifier: MIT
// bazvik-cli log, run as a program on small logs and the bundled cty.dat: the award table of
// summary, each kind of finding of check, logs left unchanged, and the command lines it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/cli_run.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

// Three records: DL1ABC on 40M CW is LoTW-confirmed; DL2XYZ has no BAND, only FREQ 14.074, which
// the summary places in 20M, with FT8 counted as DATA and confirmed only by eQSL; K1ABC lacks DXCC
// and CQZ and has QSL_RCVD V.
constexpr const char* kLog =
    "<EOH>\n"
    "<CALL:6>DL1ABC<DXCC:3>230<CQZ:2>14<BAND:3>40M<MODE:2>CW<LOTW_QSL_RCVD:1>Y<EOR>\n"
    "<CALL:6>DL2XYZ<DXCC:3>230<CQZ:2>14<FREQ:6>14.074<MODE:3>FT8<EQSL_QSL_RCVD:1>Y<EOR>\n"
    "<CALL:5>K1ABC<BAND:3>20M<MODE:3>SSB<QSL_RCVD:1>V<EOR>\n";

// Records 1, 2 and 4 carry field problems, record 3 has a nameless field, record 5 is clean, and
// record 6 lacks its <EOR>, so check reports each kind of finding once or more.
constexpr const char* kAudited =
    "<CALL:5>W1ABC<DXCC:3>230<BAND:3>20M<MODE:2>CW<EOR>\n"
    "<CALL:5>Y21AB<DXCC:3>229<BAND:2>2X<MODE:3>XYZ<EOR>\n"
    "<:3>abc<EOR>\n"
    "<CALL:4>ZZZZ<DXCC:3>999<BAND:3>20M<MODE:2>CW<EOR>\n"
    "<CALL:4>W1AW<BAND:3>20M<MODE:2>CW<EOR>\n"
    "<CALL:4>W1AW<BAND:3>20M";

class LogCommand : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    // Both logs are rewritten before every test, and each Run uses root_ as its working folder, so
    // bare names such as "log.adi" resolve there.
    WriteFile(root_ / "log.adi", kLog);
    WriteFile(root_ / "audited.adi", kAudited);
  }
  // Every run names the bundled cty.dat explicitly with --cty.
  std::string Cty() const { return std::string(BAZVIK_SOURCE_DIR) + "/data/cty.dat"; }
};

TEST_F(LogCommand, SummaryIsAnAwardTableOfWorkedAndConfirmed) {
  // Cells are worked/confirmed counts of entities (or zones). On 20M, for example, entity 230 from
  // DL2XYZ is worked but unconfirmed, and K1ABC's entity is confirmed, giving 2/1.
  const CliRun run = Run({"log", "summary", "--cty", Cty(), "log.adi"}, root_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // eQSL does not count; V counts as Y; K1ABC's entity and zone come from cty.dat.
  EXPECT_EQ(run.out,
            "QSOs\t3\n"
            "DXCC\tCW\tPHONE\tDATA\tIMAGE\tall\n"
            "40M\t1/1\t0/0\t0/0\t0/0\t1/1\n"
            "20M\t0/0\t1/1\t1/0\t0/0\t2/1\n"
            "all\t1/1\t1/1\t1/0\t0/0\t2/2\n"
            "WAZ\tCW\tPHONE\tDATA\tIMAGE\tall\n"
            "40M\t1/1\t0/0\t0/0\t0/0\t1/1\n"
            "20M\t0/0\t1/1\t1/0\t0/0\t2/1\n"
            "all\t1/1\t1/1\t1/0\t0/0\t2/2\n");
  // Logs named with --log and as operands add up.
  const CliRun both =
      Run({"log", "summary", "--cty", Cty(), "--log", "log.adi", "audited.adi"}, root_);
  EXPECT_EQ(both.status, 0) << both.err;
  // Only the QSO count is compared: 3 from log.adi plus 4 from audited.adi, whose records 3 and 6
  // are skipped, gives 7.
  EXPECT_EQ(both.out.substr(0, both.out.find('\n')), "QSOs\t7");
  // Without either, the logs the settings name.
  WriteSettings("[Log]\nFile1=" + (root_ / "log.adi").generic_string() +
                "\nFile2=" + (root_ / "audited.adi").generic_string() + "\n");
  const CliRun named = Run({"log", "summary", "--cty", Cty()}, root_);
  EXPECT_EQ(named.status, 0) << named.err;
  // File1 and File2 name the same two logs, so the whole output must match the run with explicit
  // logs.
  EXPECT_EQ(named.out, both.out);
  // The confirmations that count are the settings': with eQSL among them, DL2XYZ's counts.
  WriteSettings("[Log]\nConfirmations=LoTW,Card,eQSL\n");
  const CliRun withEqsl = Run({"log", "summary", "--cty", Cty(), "log.adi"}, root_);
  EXPECT_EQ(withEqsl.status, 0) << withEqsl.err;
  // Once eQSL counts, DL2XYZ's 20M DATA cell moves from 1/0 to 1/1 and the 20M row total from 2/1
  // to 2/2.
  EXPECT_NE(withEqsl.out.find("20M\t0/0\t1/1\t1/1\t0/0\t2/2\n"), std::string::npos) << withEqsl.out;
}

TEST_F(LogCommand, CheckExplainsEachFindingAndChangesNothing) {
  // The modification time is captured before the run; together with the content check below, it
  // shows that check neither rewrites nor touches the log.
  const auto written = std::filesystem::last_write_time(root_ / "audited.adi");
  const CliRun run = Run({"log", "check", "--cty", Cty(), "--log", "audited.adi"}, root_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(
      run.out,
      "audited.adi\t1\tW1ABC\tDXCC 230 (FEDERAL REPUBLIC OF GERMANY) differs from today's 291 "
      "(UNITED STATES OF AMERICA); the DXCC field counts\n"
      "audited.adi\t2\tY21AB\tDXCC 229 (GERMAN DEMOCRATIC REPUBLIC (DELETED)) differs from "
      "today's 230 (FEDERAL REPUBLIC OF GERMANY); the DXCC field counts\n"
      "audited.adi\t2\tY21AB\tdeleted entity 229 (GERMAN DEMOCRATIC REPUBLIC (DELETED))\n"
      "audited.adi\t2\tY21AB\tunknown band: BAND '2X', FREQ ''\n"
      "audited.adi\t2\tY21AB\tunknown mode: MODE 'XYZ', SUBMODE ''\n"
      "audited.adi\t4\tZZZZ\tunknown entity: DXCC '999'\n"
      "audited.adi\t3\t\trecord skipped: a field without a name\n"
      "audited.adi\t6\t\trecord skipped: the last record has no <EOR>\n");
  EXPECT_EQ(ReadFile(root_ / "audited.adi"), kAudited);
  EXPECT_EQ(std::filesystem::last_write_time(root_ / "audited.adi"), written);
}

TEST_F(LogCommand, RefusesBadCommandLinesAndLogsThatCannotBeRead) {
  // Each case lists the arguments, the exit status (64 for a bad command line, 66 for an
  // unreadable log) and the exact standard error.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"log"}, 64, "bazvik-cli log: needs summary or check (try --help)\n"},
      {{"log", "audit", "log.adi"}, 64, "bazvik-cli log: needs summary or check (try --help)\n"},
      {{"log", "summary"},
       64,
       "bazvik-cli log: needs the log: FILE, --log FILE, or File1= in [Log] of BAZVIK.INI (try "
       "--help)\n"},
      {{"log", "check", "missing.adi"}, 66, "bazvik-cli log: cannot read 'missing.adi'\n"},
  };
  for (const auto& c : cases) {
    // A failing case is labelled with its argument list.
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::vector<std::string> args = c.args;
    // --cty and the bundled file are inserted right after "log", so each refusal happens even with
    // a valid cty.dat given.
    args.insert(args.begin() + 1, {"--cty", Cty()});
    const CliRun run = Run(args, root_);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.message);
    // A refused command writes nothing to standard output.
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
