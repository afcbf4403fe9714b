// SPDX-License-Identifier: MIT
// The QSO rows made from records (band from BAND or FREQ, mode groups, the entity from the log's
// DXCC field or through cty.dat, confirmations), their size, and the reading of a log file,
// also one that vanishes or is replaced while it is read.
#include "log/qso_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/scoped_override.h"
#include "tests/support/scratch_folder.h"

namespace bazvik {
namespace {

// A cty.dat text with three entities in its colon-separated layout: enough for the resolver cases
// below. The Sicily entry's prefix starts with '*', and the test expects IT9XY to resolve to
// Italy's code, 248, in CQ zone 15.
constexpr std::string_view kSmallCty =
    "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
    "    DA,DL;\n"
    "United States:            05:  08:  NA:   37.53:    91.67:     5.0:  K:\n"
    "    K,W;\n"
    "Sicily:                   15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:\n"
    "    IT9;\n";

// Records reach log.Add through the reader's callback, and Finish ends the input. Any count other
// than one fails the EXPECT and returns a default Qso, so the caller never indexes an empty log.
Qso ReadOne(std::string_view adi, const CallResolver* resolver = nullptr) {
  QsoLog log;
  AdifReader reader([&](const AdifRecord& record) { log.Add(record, resolver); });
  reader.Feed(adi);
  reader.Finish();
  EXPECT_EQ(log.size(), 1u) << adi;
  return log.size() == 1 ? log[0] : Qso{};
}

TEST(QsoLogTest, TakesTheBandFromBandOrFrequency) {
  const DxccTables& tables = TheDxccTables();
  const struct {
    const char* adi;
    const char* band;  // empty: unknown
  } cases[] = {
      {"<BAND:3>20M<EOR>", "20M"},
      {"<BAND:4>70cm<EOR>", "70CM"},
      {"<FREQ:6>14.074<EOR>", "20M"},              // BAND missing
      {"<BAND:3>?\?\?<FREQ:5>7.074<EOR>", "40M"},  // BAND unknown
      {"<BAND:3>40M<FREQ:6>14.074<EOR>", "40M"},   // BAND decides
      {"<BAND:3>?\?\?<FREQ:1>0<EOR>", ""},         // FREQ 0 with an unknown BAND
      {"<BAND:3>11M<FREQ:6>27.555<EOR>", ""},      // outside every band
      {"<FREQ:0><EOR>", ""},
      {"<FREQ:3>abc<EOR>", ""},
      {"<FREQ:7>1296.2 <EOR>", "23CM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.adi);
    const Qso qso = ReadOne(c.adi);
    // An empty expected name tests as false here, so those cases expect kUnknownBand.
    EXPECT_EQ(qso.band, *c.band ? tables.BandOfName(c.band) : kUnknownBand);
    // Without this check, a name that BandOfName did not know would give kUnknownBand on both
    // sides and pass unnoticed.
    if (*c.band) {
      EXPECT_NE(qso.band, kUnknownBand);
    }
  }
}

// SUBMODE names the QSO when present (MFSK/FT4 gives FT4), and the name is uppercased (cw gives
// CW). A mode with no group keeps its name under kUnknown, and an empty MODE gives an empty name.
TEST(QsoLogTest, GroupsModes) {
  const struct {
    const char* adi;
    ModeGroup group;
    const char* name;
  } cases[] = {
      {"<MODE:4>MFSK<SUBMODE:3>FT4<EOR>", ModeGroup::kData, "FT4"},
      {"<MODE:3>FT8<EOR>", ModeGroup::kData, "FT8"},
      {"<MODE:3>SSB<SUBMODE:3>USB<EOR>", ModeGroup::kPhone, "USB"},
      {"<MODE:3>USB<EOR>", ModeGroup::kPhone, "USB"},  // old logs
      {"<MODE:2>cw<EOR>", ModeGroup::kCw, "CW"},
      {"<MODE:4>RTTY<EOR>", ModeGroup::kData, "RTTY"},
      {"<MODE:4>SSTV<EOR>", ModeGroup::kImage, "SSTV"},
      {"<MODE:2>FM<EOR>", ModeGroup::kPhone, "FM"},
      {"<MODE:3>XYZ<EOR>", ModeGroup::kUnknown, "XYZ"},
      {"<MODE:0><EOR>", ModeGroup::kUnknown, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.adi);
    QsoLog log;
    // Passing nullptr as the resolver is enough here, since only the mode fields are read.
    AdifReader reader([&](const AdifRecord& record) { log.Add(record, nullptr); });
    reader.Feed(c.adi);
    reader.Finish();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].group, c.group);
    EXPECT_EQ(log.ModeName(log[0]), c.name);
  }
}

TEST(QsoLogTest, TheLogsEntityWinsAndCtyResolvesTheRest) {
  const CallResolver resolver(ParseCtyFile(kSmallCty).value());
  const struct {
    const char* adi;
    int entity;
    EntitySource source;
    int cqZone;
  } cases[] = {
      {"<CALL:6>DL1ABC<DXCC:3>230<EOR>", 230, EntitySource::kLog, 0},
      {"<CALL:6>DL1ABC<EOR>", 230, EntitySource::kCty, 14},
      {"<CALL:6>DL1ABC<CQZ:2>15<EOR>", 230, EntitySource::kCty, 15},
      // Stored as it was on the day: today's prefixes say otherwise.
      {"<CALL:5>W1ABC<DXCC:3>230<EOR>", 230, EntitySource::kLog, 0},
      {"<CALL:6>G4ABC/MM<DXCC:1>0<EOR>", 0, EntitySource::kUnknown, 0},
      {"<CALL:5>Y21AB<DXCC:3>229<EOR>", 229, EntitySource::kLog, 0},  // deleted, kept
      {"<CALL:5>IT9XY<EOR>", 248, EntitySource::kCty, 15},            // WAE-only: Italy's code
      {"<CALL:5>ZZ9ZZ<EOR>", 0, EntitySource::kUnknown, 0},
      {"<CALL:5>K1ABC<DXCC:3>999<EOR>", 0, EntitySource::kUnknown, 0},
      {"<CALL:5>K1ABC<DXCC:3>?\?\?<EOR>", 291, EntitySource::kCty, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.adi);
    const Qso qso = ReadOne(c.adi, &resolver);
    EXPECT_EQ(qso.entity, c.entity);
    EXPECT_EQ(qso.entitySource, c.source);
    EXPECT_EQ(qso.cqZone, c.cqZone);
  }
  // This confirms that 229 is a deleted entity, so the Y21AB case shows that deleted entities from
  // the log are kept.
  EXPECT_TRUE(TheDxccTables().Entity(229)->deleted);
}

// The call is trimmed and uppercased, and the grid is uppercased. TIME_ON keeps hours and minutes
// (134502 gives 1345, 0930 gives 930), and a four-digit QSO_DATE gives 0. QSL_RCVD V and lowercase
// y count as confirmations, while R and N count none.
TEST(QsoLogTest, ReadsConfirmationsDateTimeAndTexts) {
  QsoLog log;
  AdifReader reader([&](const AdifRecord& record) { log.Add(record, nullptr); });
  reader.Feed(
      "<CALL:7> dl1abc<QSO_DATE:8>20240302<TIME_ON:6>134502<GRIDSQUARE:6>jo62qm"
      "<VUCC_GRIDS:9>JO62,JO63<QSL_RCVD:1>V<LOTW_QSL_RCVD:1>y<EQSL_QSL_RCVD:1>Y<EOR>"
      "<CALL:4>W1AW<QSO_DATE:4>2024<TIME_ON:4>0930<QSL_RCVD:1>R<LOTW_QSL_RCVD:1>N<EOR>");
  reader.Finish();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log.Call(log[0]), "DL1ABC");
  EXPECT_EQ(log.Grid(log[0]), "JO62QM");
  EXPECT_EQ(log.VuccGrids(log[0]), "JO62,JO63");
  EXPECT_EQ(log[0].date, 20240302u);
  EXPECT_EQ(log[0].time, 1345u);
  EXPECT_EQ(log[0].confirmations, kConfirmedByCard | kConfirmedByLotw | kConfirmedByEqsl);
  EXPECT_EQ(log.Call(log[1]), "W1AW");
  EXPECT_EQ(log[1].date, 0u);
  EXPECT_EQ(log[1].time, 930u);
  EXPECT_EQ(log[1].confirmations, 0u);
}

// The texts are read back through the log (Call, ModeName), not from the 24-byte Qso. The bound is
// 100 bytes per QSO, 1,000,000 bytes for 10,000.
TEST(QsoLogTest, AQsoTakesFewBytes) {
  QsoLog log;
  AdifRecord record;
  record.values[static_cast<std::size_t>(AdifField::kCall)] = "DL1ABC";
  record.values[static_cast<std::size_t>(AdifField::kBand)] = "20M";
  record.values[static_cast<std::size_t>(AdifField::kMode)] = "FT8";
  record.values[static_cast<std::size_t>(AdifField::kGridsquare)] = "JO62QM";
  record.values[static_cast<std::size_t>(AdifField::kDxcc)] = "230";
  constexpr std::size_t kQsos = 10000;
  for (std::size_t i = 0; i < kQsos; ++i) log.Add(record, nullptr);
  EXPECT_EQ(sizeof(Qso), 24u);
  EXPECT_LE(log.MemoryBytes(), kQsos * 100);
}

// The number 1000 + i % 9000 runs from 1000 to 9999, so its first character is 1 to 9: i = 0 gives
// "1000", hence "1". Every call therefore starts with DL, which the check on the first call relies
// on.
std::string ManyRecords(std::size_t count) {
  std::string adi = "<ADIF_VER:5>3.1.4<EOH>\n";
  for (std::size_t i = 0; i < count; ++i) {
    adi += "<CALL:6>DL" + std::to_string(1000 + i % 9000).substr(0, 1) +
           "ABCD<BAND:3>20M<MODE:3>FT8"
           "<QSO_DATE:8>20240302<TIME_ON:4>1200<DXCC:3>230<EOR>\n";
  }
  return adi;
}

// Both the contents and the modification time must be untouched after the read.
TEST(QsoLogTest, ReadsAFileWithoutChangingIt) {
  ScratchFolder folder;
  const std::string adi = ManyRecords(20000);
  folder.Write("log.adi", adi);
  const auto written = std::filesystem::last_write_time(folder / "log.adi");
  QsoLog log;
  const Result<LogFileRead> read = ReadLogFile(folder / "log.adi", log, nullptr);
  ASSERT_TRUE(read.ok()) << read.error().Text();
  EXPECT_EQ(log.size(), 20000u);
  EXPECT_EQ(read->tally.records, 20000u);
  EXPECT_FALSE(read->changedWhileRead);
  EXPECT_EQ(folder.Read("log.adi"), adi);
  EXPECT_EQ(std::filesystem::last_write_time(folder / "log.adi"), written);
}

TEST(QsoLogTest, AFileThatVanishesOrIsReplacedWhileReadIsReadAsOpenedAndSaysSo) {
  const std::string adi = ManyRecords(20000);
  // This makes sure the file is larger than two read blocks, so the read cannot end in one block.
  ASSERT_GT(adi.size(), 2 * kLogReadBlockBytes);
  const struct {
    const char* name;
    void (*change)(const ScratchFolder& folder);
  } cases[] = {
      {"removed", [](const ScratchFolder& folder) { std::filesystem::remove(folder / "log.adi"); }},
      {"replaced",
       [](const ScratchFolder& folder) {
         folder.Write("other.adi", "<CALL:4>W1AW<EOR>");
         std::filesystem::rename(folder / "other.adi", folder / "log.adi");
       }},
      {"appended to",
       [](const ScratchFolder& folder) {
         std::ofstream out(folder / "log.adi", std::ios::binary | std::ios::app);
         out << "<CALL:4>W1AW<EOR>\n";
       }},
  };
#ifdef _WIN32
  // A file that the reader's stream holds open cannot be removed or renamed over on Windows, and
  // the change seen through the open stream is not what this test expects of POSIX files.
  GTEST_SKIP() << "the change of a file held open is a POSIX behaviour";
#endif
  // Each case starts a fresh folder with the full log and changes it once during the read. It
  // expects the read to report the change while still holding the records of the file as opened.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    folder.Write("log.adi", adi);
    int changes = 0;
    // ScopedOverride replaces the global slots only for this iteration. The counter makes the
    // change happen at the first call alone.
    ScopedOverride<LogFileSlots> slots(TheLogFileSlots(), {[&](std::uint64_t) {
                                         if (changes++ == 0) c.change(folder);
                                       }});
    QsoLog log;
    const Result<LogFileRead> read = ReadLogFile(folder / "log.adi", log, nullptr);
    ASSERT_TRUE(read.ok()) << read.error().Text();
    EXPECT_TRUE(read->changedWhileRead);
    // The check is "at least" because the appended case may add the extra record.
    EXPECT_GE(log.size(), 20000u);
    EXPECT_EQ(log.Call(log[0]).substr(0, 2), "DL");
  }
}

std::vector<std::string> Calls(const QsoLog& log) {
  std::vector<std::string> calls;
  for (const Qso& qso : log.qsos()) calls.emplace_back(log.Call(qso));
  return calls;
}

void Append(const ScratchFolder& folder, const std::string& bytes) {
  // Binary append adds the bytes as given, so line ends stay as written.
  std::ofstream out(folder / "log.adi", std::ios::binary | std::ios::app);
  out << bytes;
}

// Each case reads the file, appends, then reads only what follows the last whole record. A record
// cut off in the first read ("<CALL:4>W1") is read whole once it is finished, and a broken record
// ("<:4>") is dropped while the next one is kept.
TEST(QsoLogTest, WhatALoggerAppendsIsReadFromTheLastWholeRecordsEnd) {
  const std::string many = ManyRecords(20000);
  ASSERT_GT(many.size(), 2 * kLogReadBlockBytes);
  const struct {
    const char* name;
    std::string first;     // the file as first read
    std::string appended;  // then appended to it
    std::vector<std::string> added;
  } cases[] = {
      {"a record after a header",
       "header <ADIF_VER:5>3.1.4<EOH>\n<CALL:6>DL1ABC<EOR>\n",
       "<CALL:4>W1AW<EOR>\n",
       {"W1AW"}},
      {"a header alone, then two records",
       "header<EOH>\n",
       "<CALL:4>W1AW<EOR>\n<CALL:5>VP8LP<EOR>\n",
       {"W1AW", "VP8LP"}},
      {"nothing before, no header", "", "<CALL:4>W1AW<EOR>", {"W1AW"}},
      {"a record half written, then finished",
       "<CALL:6>DL1ABC<EOR>\n<CALL:4>W1",
       "AW<BAND:3>20M<EOR>\n",
       {"W1AW"}},
      {"blanks alone", "<CALL:6>DL1ABC<EOR>\n", "\r\n\r\n", {}},
      {"a broken record and a whole one",
       "<CALL:6>DL1ABC<EOR>\n",
       "<:4>W1AW<EOR>\n<CALL:5>VP8LP<EOR>\n",
       {"VP8LP"}},
      {"after many blocks", many, "<CALL:4>W1AW<EOR>\n<CALL:5>VP8LP<EOR>\n", {"W1AW", "VP8LP"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    folder.Write("log.adi", c.first);
    QsoLog log;
    const Result<LogFileRead> first = ReadLogFile(folder / "log.adi", log, nullptr);
    ASSERT_TRUE(first.ok()) << first.error().Text();
    const std::size_t before = log.size();
    Append(folder, c.appended);
    const Result<LogFileRead> next = ReadLogFileAppended(*first, log, nullptr);
    ASSERT_TRUE(next.ok()) << next.error().Text();
    EXPECT_FALSE(next->rewritten);
    EXPECT_FALSE(next->changedWhileRead);
    EXPECT_EQ(next->tally.records, c.added.size());
    const std::vector<std::string> calls = Calls(log);
    // The count before the append is cast for the iterator arithmetic, so the comparison sees only
    // the QSOs the append added.
    EXPECT_EQ(
        std::vector<std::string>(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end()),
        c.added);
    // The same QSOs as a read of the whole file now.
    QsoLog whole;
    ASSERT_TRUE(ReadLogFile(folder / "log.adi", whole, nullptr).ok());
    EXPECT_EQ(calls, Calls(whole));
    // Read again with nothing more appended, nothing is added.
    const Result<LogFileRead> again = ReadLogFileAppended(*next, log, nullptr);
    ASSERT_TRUE(again.ok());
    EXPECT_FALSE(again->rewritten);
    EXPECT_EQ(log.size(), whole.size());
  }
}

TEST(QsoLogTest, AppendedRecordsProblemsAreOnTheLinesOfTheWholeFile) {
  ScratchFolder folder;
  folder.Write("log.adi", "head<EOH>\n<CALL:6>DL1ABC<EOR>\n<CALL:4>W1");
  QsoLog log;
  Result<LogFileRead> read = ReadLogFile(folder / "log.adi", log, nullptr);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read->mark.line, 2);
  Append(folder, "AW<EOR>\n\n<:5>VP8LP<EOR>\n");
  read = ReadLogFileAppended(*read, log, nullptr);
  ASSERT_TRUE(read.ok());
  ASSERT_EQ(read->tally.problems.size(), 1u);
  EXPECT_EQ(read->tally.problems[0].line, 5);
  Append(folder, "<CALL:5>K1ABC\n<BAND:3>20M\n<EOR>\n<CALL:4>JA1X");
  read = ReadLogFileAppended(*read, log, nullptr);
  ASSERT_TRUE(read.ok());
  // VP8LP's broken record adds nothing, and JA1X is not added without its <EOR>.
  EXPECT_EQ(Calls(log), (std::vector<std::string>{"DL1ABC", "W1AW", "K1ABC"}));
  ASSERT_EQ(read->tally.problems.size(), 1u);
  EXPECT_EQ(read->tally.problems[0].line, 9);  // the last record, without its <EOR>
}

// Shrinking, emptying, or changing the first or the last whole record makes the appended read
// report rewritten. So does an ADX file, even one only extended. Each time the log is left as it
// was, with no records added.
TEST(QsoLogTest, AFileNotOnlyAppendedToIsReadAgainWhole) {
  const std::string many = ManyRecords(30);
  // The file must exceed three marks, so the changes fall in distinct parts of it.
  ASSERT_GT(many.size(), 3 * kLogMarkBytes);
  const struct {
    const char* name;
    std::string first;
    std::string now;
  } cases[] = {
      {"shrunk", many, many.substr(0, many.size() / 2)},
      {"emptied", many, ""},
      {"its first record changed", many, "<CALL:6>DL9ZZZ" + many.substr(14) + "<CALL:4>W1AW<EOR>"},
      {"its last whole record changed", many,
       many.substr(0, many.size() - 20) + "<DXCC:3>231<EOR>\n<CALL:4>W1AW<EOR>"},
      {"ADX", "<?xml version=\"1.0\"?><ADX><RECORDS><RECORD><CALL>DL1ABC</CALL></RECORD>",
       "<?xml version=\"1.0\"?><ADX><RECORDS><RECORD><CALL>DL1ABC</CALL></RECORD>"
       "<RECORD><CALL>W1AW</CALL></RECORD></RECORDS></ADX>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    folder.Write("log.adi", c.first);
    QsoLog log;
    const Result<LogFileRead> first = ReadLogFile(folder / "log.adi", log, nullptr);
    ASSERT_TRUE(first.ok());
    const std::size_t before = log.size();
    folder.Write("log.adi", c.now);
    const Result<LogFileRead> next = ReadLogFileAppended(*first, log, nullptr);
    ASSERT_TRUE(next.ok()) << next.error().Text();
    EXPECT_TRUE(next->rewritten);
    EXPECT_EQ(log.size(), before);
  }
  // One that is gone cannot be read.
  ScratchFolder folder;
  folder.Write("log.adi", many);
  QsoLog log;
  const Result<LogFileRead> first = ReadLogFile(folder / "log.adi", log, nullptr);
  ASSERT_TRUE(first.ok());
  std::filesystem::remove(folder / "log.adi");
  const Result<LogFileRead> gone = ReadLogFileAppended(*first, log, nullptr);
  ASSERT_FALSE(gone.ok());
  EXPECT_EQ(gone.error().message, "cannot read '" + (folder / "log.adi").string() + "'");
}

// Both a missing file and a folder fail, and neither adds any QSO to the log.
TEST(QsoLogTest, AMissingFileIsAnError) {
  ScratchFolder folder;
  QsoLog log;
  const Result<LogFileRead> missing = ReadLogFile(folder / "none.adi", log, nullptr);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().message, "cannot read '" + (folder / "none.adi").string() + "'");
  const Result<LogFileRead> folderRead = ReadLogFile(folder.path(), log, nullptr);
  EXPECT_FALSE(folderRead.ok());
  EXPECT_EQ(log.size(), 0u);
}

}  // namespace
}  // namespace bazvik
