// SPDX-License-Identifier: MIT
// Reading cty.dat: header fields, entries with their overrides, the edition, and the refusal of
// malformed and truncated input with the fault's line and column.
#include "cty/cty_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

using ::testing::HasSubstr;

// A small country file in cty.dat's own layout: CRLF line ends, entries over several lines,
// exact calls, every kind of override and an entity that counts only for WAE ('*').
constexpr std::string_view kSmallCty =
    "United States:            05:  08:  NA:   37.53:    91.67:     5.0:  K:\r\n"
    "    AA,K,K1(5)[8],KH6A,N,=KH6ABC,=W1AW(4),\r\n"
    "    W,=VER20250930;\r\n"
    "Hawaii:                   31:  61:  OC:   21.12:   157.48:    10.0:  KH6:\r\n"
    "    KH6,KH60,KH7;\r\n"
    "Sicily:                   15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:\r\n"
    "    IT9<37.5/-14.0>{AF}~-2.0~;\r\n";

// Binary mode keeps the CRLF line ends exactly as stored, so the parser sees the file as written;
// a file that cannot be opened yields an empty string rather than an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds one header line ending in a bare LF, so column numbers in the cases can be counted from
// the start of the name; for example, Header("Beta", "1x: ...") puts '1' at column 7 (Beta is 4,
// then ':' and a blank).
std::string Header(std::string_view name, std::string_view fields) {
  return std::string(name) + ": " + std::string(fields) + "\n";
}

TEST(CtyFile, ReadsHeadersEntriesAndOverrides) {
  const Result<CtyFile> parsed = ParseCtyFile(kSmallCty);
  // The streamed text is evaluated only when the assertion fails, so error() is reached only on a
  // failed parse.
  ASSERT_TRUE(parsed.ok()) << parsed.error().Text();
  const CtyFile& file = *parsed;
  ASSERT_EQ(file.entities.size(), 3u);
  EXPECT_EQ(file.edition, "VER20250930");

  const CtyEntity& usa = file.entities[0];
  EXPECT_EQ(usa.name, "United States");
  EXPECT_EQ(usa.cqZone, "05");
  EXPECT_EQ(usa.ituZone, "08");
  EXPECT_EQ(usa.continent, "NA");
  EXPECT_EQ(usa.latitude, "37.53");
  EXPECT_EQ(usa.longitude, "91.67");  // positive west, as written
  EXPECT_EQ(usa.utcOffset, "5.0");
  EXPECT_EQ(usa.primaryPrefix, "K");
  EXPECT_FALSE(usa.waeOnly);
  EXPECT_EQ(usa.line, 1);
  // Nine entries are AA, K, K1, KH6A, N, =KH6ABC, =W1AW, W and =VER20250930, so the edition's
  // entry stays in the list while also filling file.edition.
  ASSERT_EQ(usa.entries.size(), 9u);
  const CtyEntry& k1 = usa.entries[2];
  EXPECT_EQ(k1.call, "K1");
  EXPECT_FALSE(k1.exact);
  EXPECT_EQ(k1.overrides.cqZone, 5);
  EXPECT_EQ(k1.overrides.ituZone, 8);
  EXPECT_EQ(k1.line, 2);
  // Columns are 1-based and point at the call's first character: four blanks, "AA," and "K," fill
  // columns 1 to 9, and K1 starts at column 10.
  EXPECT_EQ(k1.column, 10);
  const CtyEntry& w1aw = usa.entries[6];
  EXPECT_EQ(w1aw.call, "W1AW");
  EXPECT_TRUE(w1aw.exact);
  EXPECT_EQ(w1aw.overrides.cqZone, 4);
  // The round-bracket override sets only the CQ zone; the ITU zone stays empty unless square
  // brackets give it.
  EXPECT_FALSE(w1aw.overrides.ituZone.has_value());
  EXPECT_FALSE(usa.entries[0].overrides.any());
  EXPECT_EQ(usa.entries[7].call, "W");
  EXPECT_EQ(usa.entries[7].line, 3);

  const CtyEntity& sicily = file.entities[2];
  EXPECT_EQ(sicily.primaryPrefix, "IT9");  // '*' is no part of the prefix
  EXPECT_TRUE(sicily.waeOnly);
  const CtyOverrides& it9 = sicily.entries[0].overrides;
  EXPECT_TRUE(it9.any());
  EXPECT_EQ(it9.latitude, "37.5");
  EXPECT_EQ(it9.longitude, "-14.0");
  EXPECT_EQ(it9.continent, "AF");
  EXPECT_EQ(it9.utcOffset, "-2.0");
}

// std::erase drops every '\r', so the LF copy differs from kSmallCty only in its line ends. In the
// second copy, the words after 0x1A would be a malformed header if the parser read past the
// Ctrl-Z.
TEST(CtyFile, LineFeedsAloneAndAFinalCtrlZReadLikeCrLf) {
  std::string lf(kSmallCty);
  std::erase(lf, '\r');
  const std::string ctrlZ = std::string(kSmallCty) + "\x1a" + "after the end of the data";
  for (const std::string& text : {lf, ctrlZ}) {
    const Result<CtyFile> parsed = ParseCtyFile(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error().Text();
    ASSERT_EQ(parsed->entities.size(), 3u);
    // Hawaii's list, KH6, KH60 and KH7, checks that the middle entity survives both forms.
    EXPECT_EQ(parsed->entities[1].entries.size(), 3u);
    EXPECT_EQ(parsed->entities[2].entries[0].overrides.continent, "AF");
  }
}

TEST(CtyFile, MalformedOrTruncatedInputIsRefusedAtItsLineAndColumn) {
  const std::string good = Header("Alpha", "14: 28: EU: 50.00: -10.00: -1.0: A1:") + "    A1;\n";
  const auto beta = [](std::string_view list) {
    return Header("Beta", "14: 28: EU: 50.00: -10.00: -1.0: B1:") + std::string(list) + "\n";
  };
  const struct {
    std::string_view what;
    std::string cty;
    int line;
    int column;
    std::string_view message;  // part of the message
  } cases[] = {
      {"header with seven fields", Header("Alpha", "14: 28: EU: 50.00: -10.00: A1:") + " A1;\n", 1,
       38, "8 fields"},
      {"header without its last colon",
       Header("Alpha", "14: 28: EU: 50.00: -10.00: -1.0: A1") + " A1;\n", 1, 40, "8 fields"},
      {"header with nine fields", Header("Alpha", "14: 28: EU: 50: -10: -1: A1: X:") + " A1;\n", 1,
       38, "more than 8"},
      {"CQ zone that is no number", good + Header("Beta", "1x: 28: EU: 5: 1: 0: B1:"), 3, 7,
       "CQ zone '1x'"},
      {"ITU zone that is no number", good + Header("Beta", "14: : EU: 5: 1: 0: B1:"), 3, 11,
       "ITU zone ''"},
      {"unknown continent", good + Header("Beta", "14: 28: XX: 5: 1: 0: B1:"), 3, 15,
       "continent 'XX'"},
      {"latitude that is no number", good + Header("Beta", "14: 28: EU: north: 1: 0: B1:"), 3, 19,
       "latitude 'north'"},
      {"UTC offset that is no number", good + Header("Beta", "14: 28: EU: 5: 1: 1h: B1:"), 3, 25,
       "UTC offset '1h'"},
      {"no primary prefix", good + Header("Beta", "14: 28: EU: 5: 1: 0: *:"), 3, 28,
       "no primary prefix"},
      {"list without ';' before the next entity", "A: 1: 2: EU: 5: 1: 0: A1:\n  A1,\n" + good, 3, 6,
       "list of 'A' (line 1) does not end with ';'"},
      {"empty entry", good + beta("    B1,,B2;"), 4, 8, "no prefix or call"},
      {"blank inside an entry", good + beta("    B1,B 2;"), 4, 9, "holds a blank"},
      {"unclosed override", good + beta("  B1(14;"), 4, 5, "unclosed '('"},
      {"zone override that is no number", good + beta("  B1,B2[x];"), 4, 8, "zone 'x'"},
      {"position without its longitude", good + beta("  B1<50.0>;"), 4, 5, "position '50.0'"},
      {"unknown continent override", good + beta("  B1{EUR};"), 4, 5, "continent 'EUR'"},
      {"override given twice", good + beta("  =B1ABC(1)(2);"), 4, 12, "repeats an override"},
      {"text after the overrides", good + beta("  B1(14)x;"), 4, 9, "text after its overrides"},
      {"text after the ';'", good + beta(" B1; B2"), 4, 6, "text after the ';'"},
      {"truncated inside a list", good + beta("    B1,"), 5, 1,
       "list of 'Beta' (line 3) has no ';' before the end of the file: the file is truncated"},
      {"truncated after a header", good + Header("Beta", "14: 28: EU: 5: 1: 0: B1:"), 4, 1,
       "truncated"},
      {"truncated inside a line", good + "Beta: 14: 28", 3, 13, "no line end"},
      {"no entities at all", "\r\n\r\n", 1, 1, "no entities"},
      {"empty input", "", 1, 1, "no entities"},
  };
  // Each case's label goes into SCOPED_TRACE, so a failure names the case rather than just the
  // loop.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<CtyFile> parsed = ParseCtyFile(c.cty);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error().line, c.line);
    EXPECT_EQ(parsed.error().column, c.column);
    // Only a substring must match, so a case pins the key words and leaves the rest of the message
    // free.
    EXPECT_THAT(parsed.error().message, HasSubstr(c.message));
    // The words that import-cty, check-cty and call print after the file's name.
    EXPECT_EQ(parsed.error().Text(), "line " + std::to_string(c.line) + ", column " +
                                         std::to_string(c.column) + ": " + parsed.error().message);
  }
}

// The bundled edition, the one data/ was made from: every entity and entry read, the two kinds
// of override it uses among them.
TEST(CtyFile, ReadsTheBundledEdition) {
  const std::string text = ReadFile(BAZVIK_CTY_DAT);
  // An empty text means the file was not read, because ReadFile does not report failure; otherwise
  // the parser would only say "no entities".
  ASSERT_FALSE(text.empty()) << BAZVIK_CTY_DAT;
  const Result<CtyFile> parsed = ParseCtyFile(text);
  ASSERT_TRUE(parsed.ok()) << parsed.error().Text();
  const CtyFile& file = *parsed;
  EXPECT_EQ(file.edition, "VER20250930");
  EXPECT_EQ(file.entities.size(), 346u);
  std::size_t exact = 0;
  std::size_t prefixesWithOverrides = 0;
  std::size_t waeOnly = 0;
  for (const CtyEntity& entity : file.entities) {
    waeOnly += entity.waeOnly ? 1 : 0;
    for (const CtyEntry& entry : entity.entries) {
      // An exact call is counted once, under exact, even when it carries overrides.
      // prefixesWithOverrides counts only non-exact entries that have at least one override.
      if (entry.exact) {
        ++exact;
      } else if (entry.overrides.any()) {
        ++prefixesWithOverrides;
      }
    }
  }
  // These totals hold only for the bundled edition checked above; any other cty.dat changes them.
  EXPECT_EQ(exact, 21992u);
  EXPECT_EQ(prefixesWithOverrides, 5839u);
  EXPECT_GT(waeOnly, 0u);
  const CtyEntity& last = file.entities.back();
  // The last entry of the last entity shows the parse ran to the end of the file rather than
  // stopping early with a valid prefix of it.
  EXPECT_EQ(last.entries.back().call, "ZU8");
}

}  // namespace
