// SPDX-License-Identifier: MIT
// The ADIF reader on small fixtures of each kind of input loggers write and each kind of broken
// input, fed whole and in blocks of a few bytes (a field, a tag or a code point cut between two
// blocks must read the same); and its memory on inputs that never end a field, a tag or a line.
#include "log/adif_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bazvik {
namespace {

// One value a test expects: the field of the record at index record, counted from 0 among the
// records handed out.
struct FieldWanted {
  std::size_t record;
  AdifField field;
  std::string value;
};

// One fixture and what reading it must yield. The defaults describe input read without trouble:
// nothing skipped, no problems, no end marker and not ADX. problemLines holds the line of each
// recorded problem, in order.
struct ReaderCase {
  const char* name;
  std::string input;
  std::vector<std::string> calls;  // of the records handed out, in order
  std::uint64_t skipped = 0;
  std::vector<int> problemLines = {};
  std::vector<FieldWanted> fields = {};
  bool endMarker = false;
  bool adx = false;
};

// What one read yields: every record handed to the callback, plus the reader's tally after Finish.
struct ReadOutcome {
  std::vector<AdifRecord> records;
  AdifTally tally;
};

// Feeds input in slices of block bytes; the last slice may be shorter. For example, 10 bytes in
// blocks of 3 are fed as 3, 3, 3 and 1 byte. A block larger than the input gives a single Feed,
// and empty input gives none. Finish is called once after the last slice, before the tally is
// read.
ReadOutcome ReadInBlocks(std::string_view input, std::size_t block) {
  ReadOutcome outcome;
  // The callback copies each record, because the test reads the records after the reader is gone.
  AdifReader reader([&outcome](const AdifRecord& record) { outcome.records.push_back(record); });
  for (std::size_t at = 0; at < input.size(); at += block) reader.Feed(input.substr(at, block));
  reader.Finish();
  outcome.tally = reader.tally();
  return outcome;
}

// Bytes that are no ADIF: every byte value but ':' (so that no field can form), from a fixed
// sequence.
std::string BinaryJunk(std::size_t size) {
  std::string junk;
  // A fixed seed, so every run produces the same junk and failures can be repeated.
  std::uint32_t state = 12345;
  while (junk.size() < size) {
    // Unsigned arithmetic wraps modulo 2^32, so the state never overflows into undefined
    // behaviour.
    state = state * 1103515245u + 12345u;
    // Takes bits 16 to 23 of the state as the next byte, so every byte value from 0 to 255 can
    // appear.
    const char c = static_cast<char>((state >> 16) & 0xFF);
    // A skipped ':' adds nothing, so the loop may take more steps than size, but it stops at
    // exactly size bytes.
    if (c != ':') junk += c;
  }
  return junk;
}

std::vector<ReaderCase> Cases() {
  return {
      {"no header",
       "<CALL:5>K1ABC<QSO_DATE:8>20240302 <EOR>\n<CALL:4>W1AW<EOR>\n",
       {"K1ABC", "W1AW"},
       0,
       {},
       {{0, AdifField::kQsoDate, "20240302"}}},
      {"header with fields and free text",
       "Exported by a logger\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:6>Logger\r\n<EOH>\r\n"
       "<CALL:5>K1ABC <BAND:3>20m <MODE:2>CW\r\n<EOR>\r\n",
       {"K1ABC"},
       0,
       {},
       {{0, AdifField::kBand, "20m"}, {0, AdifField::kMode, "CW"}}},
      {"names, types and markers in any case",
       "<eoh><call:5:s>K1ABC<Band:3:E>40M<eOr>",
       {"K1ABC"},
       0,
       {},
       {{0, AdifField::kBand, "40M"}}},
      {"LoTW download with its end marker",
       "ARRL Logbook of the World Status Report\n<PROGRAMID:4>LoTW\n<APP_LoTW_NUMREC:1>1\n<eoh>\n"
       "<CALL:5>K1ABC\n<BAND:3>20M\n<QSL_RCVD:1>Y\n<APP_LoTW_QSLMODE:3>FT8\n<eor>\n\n<APP_LoTW_EOF>"
       "\n"
       "<CALL:4>JUNK<EOR>\n",
       {"K1ABC"},
       0,
       {},
       {{0, AdifField::kQslRcvd, "Y"}},
       true},
      {"UTF-8 counted in characters",
       "<NAME:6>J\xC3\xBCrgen<CALL:5>K1ABC<EOR>",
       {"K1ABC"},
       0,
       {},
       {{0, AdifField::kName, "J\xC3\xBCrgen"}}},
      {"UTF-8 counted in bytes",
       "<NAME:7>J\xC3\xBCrgen<CALL:5>K1ABC<EOR>",
       {"K1ABC"},
       0,
       {},
       {{0, AdifField::kName, "J\xC3\xBCrgen"}}},
      {"ISO-8859-1 counted in bytes",
       "<NAME:6>J\xFCrgen<CALL:5>K1ABC<EOR>",
       {"K1ABC"},
       0,
       {},
       {{0, AdifField::kName, "J\xC3\xBCrgen"}}},
      {"Windows-1252 beyond ISO-8859-1",
       "<NAME:5>\x80 \x93x\x94 <CALL:5>K1ABC<EOR>",
       {"K1ABC"},
       0,
       {},
       {{0, AdifField::kName, "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"}}},
      {"characters counted, followed by a line end",
       "<NAME:3>\xC3\xA9t\xC3\xA9\n<CALL:4>W1AW<EOR>",
       {"W1AW"},
       0,
       {},
       {{0, AdifField::kName, "\xC3\xA9t\xC3\xA9"}}},
      {"a length that ends inside a value keeps the bytes it counts",
       "<NAME:3>Bobby<CALL:4>W1AW<EOR>",
       {"W1AW"},
       0,
       {},
       {{0, AdifField::kName, "Bob"}}},
      {"a run of continuation bytes is no code point",
       "<MODE:4>MFSK" + std::string(40, '\xA8') + "<CALL:4>W1AW<EOR>",
       {"W1AW"},
       0,
       {},
       {{0, AdifField::kMode, "MFSK"}}},
      {"empty field", "<CALL:0><EOR><CALL:4>W1AW<EOR>", {"", "W1AW"}},
      {"truncated last record", "<CALL:5>K1ABC<EOR>\n<CALL:4>W1AW<BAND:3>20M\n", {"K1ABC"}, 1, {3}},
      {"length beyond the end", "<CALL:5>K1ABC<EOR>\n<CALL:40>W1AW\n", {"K1ABC"}, 1, {2}},
      {"length past the record's end",
       "<CALL:20>W1AW<EOR>\n<CALL:5>K1ABC<EOR>\n<CALL:4>W9XY<EOR>",
       {"K1ABC", "W9XY"},
       1,
       {1}},
      {"field without a name",
       "<CALL:5>K1ABC<EOR>\n<:4>W1AW<CALL:4>W1AW<EOR>\n<CALL:4>W9XY<EOR>",
       {"K1ABC", "W9XY"},
       1,
       {2}},
      {"length that is no number", "<CALL:x>K1ABC<EOR>\n\n<CALL:4>W1AW<EOR>", {"W1AW"}, 1, {1}},
      {"value longer than the cap",
       "<CALL:99999999>W1AW<EOR><CALL:5>K1ABC<EOR>",
       {"K1ABC"},
       1,
       {1}},
      {"a '<' in free text", "a < b\n<CALL:4>W1AW<EOR> 3 <> 4 <EOR", {"W1AW"}},
      {"binary junk", BinaryJunk(3000), {}},
      {"binary junk, then records", BinaryJunk(3000) + "<EOR>\n<CALL:5>K1ABC<EOR>\n", {"K1ABC"}},
      {"ADX with ?\?\? values",
       "\xEF\xBB\xBF<?xml version=\"1.0\" "
       "encoding=\"UTF-8\"?>\n<ADX>\n<HEADER><ADIF_VER>3.1.4</ADIF_VER>"
       "<CALL>HDR</CALL></HEADER>\n<RECORDS>\n<!-- a comment <RECORD> -->\n"
       "<RECORD><CALL>K1ABC</CALL><BAND>?\?\?</BAND><FREQ>14.074</FREQ><MODE>MFSK</MODE>"
       "<SUBMODE>FT4</SUBMODE><DXCC>?\?\?</DXCC></RECORD>\n"
       "<record><call>W1AW</call><NAME>J&amp;rgen &#252;&#xFC;</NAME>"
       "<APP PROGRAMID=\"X\" FIELDNAME=\"CALL\" TYPE=\"S\">NOT</APP><GRIDSQUARE/></record>\n"
       "<RECORD><CALL><![CDATA[K2<X>]]></CALL></RECORD>\n"
       "</RECORDS>\n</ADX>\n",
       {"K1ABC", "W1AW", "K2<X>"},
       0,
       {},
       {{0, AdifField::kBand, "?\?\?"},
        {0, AdifField::kSubmode, "FT4"},
        {1, AdifField::kName, "J&rgen \xC3\xBC\xC3\xBC"}},
       false,
       true},
      {"ADX element without a name",
       "<ADX><RECORDS><RECORD></><CALL>K1ABC</CALL></RECORD>",
       {"K1ABC"},
       0,
       {},
       {},
       false,
       true},
      {"ADX truncated last record",
       "<ADX><RECORDS><RECORD><CALL>K1ABC</CALL></RECORD>\n<RECORD><CALL>W1AW</CALL>",
       {"K1ABC"},
       1,
       {2},
       {},
       false,
       true},
  };
}

TEST(AdifReaderTest, ReadsEachKindOfInputWholeAndInBlocks) {
  for (const ReaderCase& c : Cases()) {
    // The first size reads the input in one piece. Blocks of 1 cut every tag, count and multi-byte
    // code point between two Feed calls, while 3 and 64 cut at other offsets. Every block size
    // must give the same outcome.
    for (std::size_t block :
         {c.input.size() + 1, std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
      // Names the case and the block size in any failure, since one loop runs every combination.
      SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(block));
      const ReadOutcome outcome = ReadInBlocks(c.input, block);
      std::vector<std::string> calls;
      for (const AdifRecord& record : outcome.records) {
        // A record without CALL, or with an empty one, yields "", as the "empty field" case
        // expects.
        calls.emplace_back(record.Get(AdifField::kCall));
      }
      EXPECT_EQ(calls, c.calls);
      // The tally counts only records handed out, so it must equal the number of expected calls.
      EXPECT_EQ(outcome.tally.records, c.calls.size());
      EXPECT_EQ(outcome.tally.skipped, c.skipped);
      std::vector<int> lines;
      for (const AdifProblem& problem : outcome.tally.problems) lines.push_back(problem.line);
      EXPECT_EQ(lines, c.problemLines);
      EXPECT_EQ(outcome.tally.endMarker, c.endMarker);
      EXPECT_EQ(outcome.tally.adx, c.adx);
      for (const FieldWanted& want : c.fields) {
        // Checked before indexing, so a missing record fails the case instead of reading past the
        // vector.
        ASSERT_LT(want.record, outcome.records.size());
        EXPECT_TRUE(outcome.records[want.record].Has(want.field)) << AdifFieldName(want.field);
        EXPECT_EQ(outcome.records[want.record].Get(want.field), want.value)
            << AdifFieldName(want.field);
      }
    }
  }
}

TEST(AdifReaderTest, RecordsKnowTheirLineAndProblemsSayWhy) {
  const ReadOutcome outcome =
      ReadInBlocks("header\n<EOH>\n\n<CALL:4>W1AW\n<EOR>\n<CALL:5>K1ABC<EOR>\n<:3>abc<EOR>", 5);
  ASSERT_EQ(outcome.records.size(), 2u);
  EXPECT_EQ(outcome.records[0].line, 4);
  EXPECT_EQ(outcome.records[1].line, 6);
  ASSERT_EQ(outcome.tally.problems.size(), 1u);
  EXPECT_EQ(outcome.tally.problems[0].what, "record skipped: a field without a name");
}

TEST(AdifReaderTest, FieldsOfOneRecordDoNotLeakIntoTheNext) {
  // Blocks of 2 split both records' tags, so the second record is built from pieces fed after the
  // first was handed out.
  const ReadOutcome outcome = ReadInBlocks("<CALL:4>W1AW<DXCC:3>291<EOR><CALL:5>K1ABC<EOR>", 2);
  ASSERT_EQ(outcome.records.size(), 2u);
  EXPECT_TRUE(outcome.records[0].Has(AdifField::kDxcc));
  EXPECT_FALSE(outcome.records[1].Has(AdifField::kDxcc));
  // A field the record lacks reads as an empty string.
  EXPECT_EQ(outcome.records[1].Get(AdifField::kDxcc), "");
}

TEST(AdifReaderTest, KeepsAtMostTheFirstProblems) {
  std::string input;
  // Each bad record sits on its own line, so the i-th one is on line i + 1.
  for (std::size_t i = 0; i < kAdifProblemsKept + 20; ++i) input += "<:1>x<EOR>\n";
  const ReadOutcome outcome = ReadInBlocks(input, 4096);
  // skipped counts every bad record, while the problem list stops growing at kAdifProblemsKept.
  EXPECT_EQ(outcome.tally.skipped, kAdifProblemsKept + 20);
  EXPECT_EQ(outcome.tally.problems.size(), kAdifProblemsKept);
  // The last kept problem is on line kAdifProblemsKept, which shows that the first problems are
  // kept and the later ones dropped.
  EXPECT_EQ(outcome.tally.problems.back().line, static_cast<int>(kAdifProblemsKept));
}

// Inputs of 64 MiB that never end what they start: the reader's buffer stays small.
TEST(AdifReaderTest, MemoryStaysBoundedOnInputsWithoutEnd) {
  constexpr std::size_t kBlock = 64 * 1024;
  constexpr std::size_t kTotal = std::size_t{64} * 1024 * 1024;
  // The bound allows eight maximal fields plus two blocks of slack, independent of the 64 MiB fed.
  constexpr std::size_t kBound = 8 * kAdifMaxFieldBytes + 2 * kBlock;
  const struct {
    const char* name;
    std::string start;
    char fill;
  } cases[] = {
      {"a line without an end", "", 'A'},
      {"a field longer than its record", "<CALL:65536>", 'B'},
      {"a tag that never closes", "<CALL:", '9'},
      {"nothing but '<'", "", '<'},
      {"a skipped record without an end", "<:1>x", 'C'},
      {"ADX text without an end", "<ADX><RECORDS><RECORD><CALL>", 'D'},
      {"ADX comment without an end", "<ADX><RECORDS><RECORD><!--", 'E'},
      {"ADX CDATA without an end", "<ADX><RECORDS><RECORD><CALL><![CDATA[", 'F'},
  };
  // Each start opens something (a line, a field, a tag, a skipped record, ADX text, a comment or
  // CDATA), and the fill never closes it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t records = 0;
    AdifReader reader([&records](const AdifRecord&) { ++records; });
    reader.Feed(c.start);
    const std::string block(kBlock, c.fill);
    std::size_t largest = 0;
    // 64 MiB in 64 KiB blocks makes 1024 Feed calls. The buffer is measured after each call.
    for (std::size_t fed = 0; fed < kTotal; fed += kBlock) {
      reader.Feed(block);
      largest = std::max(largest, reader.bufferedBytes());
    }
    reader.Finish();
    EXPECT_LE(largest, kBound);
    // Nothing in any of these inputs ever completes a record.
    EXPECT_EQ(records, 0u);
  }
}

// Valid UTF-8 passes through unchanged. Bytes that are not valid UTF-8 are read as Windows-1252
// and come out as UTF-8. In the surrogate case each of the three bytes becomes a character of its
// own.
TEST(AdifReaderTest, DecodesTextAsUtf8OrWindows1252) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"K1ABC", "K1ABC"},
      {"M\xC3\xBCller", "M\xC3\xBCller"},
      {"M\xFCller", "M\xC3\xBCller"},
      {"\x80", "\xE2\x82\xAC"},
      {"\xC3", "\xC3\x83"},                              // a lead byte alone
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // an encoded surrogate is no UTF-8
      {"\x81", "\xC2\x81"},  // no Windows-1252 character: the C1 control
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(DecodeAdifText(c.bytes), c.text);
  }
}

}  // namespace
}  // namespace bazvik
