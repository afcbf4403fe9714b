// SPDX-License-Identifier: MIT
// Whole-call resolution: every rule, in order, on real calls against the bundled cty.dat (the
// pitfalls of other resolvers among them), and the overrides and tie rules on a small fixture.
#include "cty/call_resolver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Reads the whole file named by BAZVIK_CTY_DAT in binary mode, so its line ends reach the parser
// unchanged. A parse failure becomes a failed expectation, and the resolver is then built over an
// empty CtyFile. The tests that follow then fail on their expectations instead of dereferencing
// nothing.
std::unique_ptr<CallResolver> BundledResolver() {
  std::ifstream in(BAZVIK_CTY_DAT, std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  Result<CtyFile> parsed = ParseCtyFile(text);
  // Uses the Result's bool test, so error().Text() is called only when parsing failed.
  EXPECT_TRUE(parsed.ok()) << (parsed ? "" : parsed.error().Text());
  return std::make_unique<CallResolver>(parsed ? std::move(*parsed) : CtyFile{});
}

// A function-local static: the bundled file is read and parsed once, on first use, and the same
// resolver is shared by every test in this file.
const CallResolver& Bundled() {
  static const std::unique_ptr<CallResolver> resolver = BundledResolver();
  return *resolver;
}

// One expected resolution. A row with no entity expects an empty prefix and zones 0. `rule` is the
// exact RuleText, and `shows` only labels the trace.
struct CallRow {
  const char* call;
  const char* entity;  // primary prefix; "" for no entity
  int cqZone;
  int ituZone;
  const char* rule;
  const char* shows;
};

// The rules table: each rule with real calls of VER20250930, in the order the rules are tried.
TEST(CallResolver, RulesInOrderOnRealCalls) {
  // Some rows pin the order of the rules. W1AW/KG4 and N2NL/MM match exact entries before any
  // suffix or mobile rule touches them. G4ABC/MM/P shows /P stripped before /MM is seen. KG4HZF
  // shows an exact entry beating the KG4 three-letter rule. RAEM/3 and 3D2AB/1 fall back to the
  // base call when the call-area rewrite finds nothing.
  const CallRow rows[] = {
      // 1. Normalise.
      {" dl1abc\t", "DL", 14, 28, "prefix DL", "blanks trimmed, letters upper-cased"},
      {"", "", 0, 0, "invalid: empty call", "empty"},
      {"   ", "", 0, 0, "invalid: empty call", "blanks only"},
      {"DL1-ABC", "", 0, 0, "invalid: character '-' at position 4 is not A-Z, 0-9 or /",
       "a character outside A-Z, 0-9 and /"},
      // 2. Exact entry for the call as typed, before anything is stripped.
      {"W1AW/KG4", "KG4", 8, 11, "exact entry", "an entry holding '/': Guantanamo Bay"},
      {"N2NL/MM", "K", 7, 8, "exact entry", "/MM of an exact entry: the United States, CQ 7"},
      {"4U1A", "4U1V", 15, 28, "exact entry", "exact call, not a prefix"},
      {"G8ABC", "G", 14, 27, "prefix G", "=G8ERJ of the USA is no prefix: G8 stays England"},
      // 3. Suffixes that say nothing about location, only after the base call.
      {"AD1C/P", "K", 4, 7, "exact entry", "AD1C's exact entry after /P: CQ zone 4"},
      {"KG4BKW/P", "KH2", 27, 64, "exact entry", "KG4BKW's exact entry after /P"},
      {"W1AW/KG4/P", "KG4", 8, 11, "exact entry", "an exact entry holding '/' after /P"},
      {"DL1ABC/P/M", "DL", 14, 28, "prefix DL", "two suffixes"},
      {"DL1ABC/QRPP/LH/B/AE/AG", "DL", 14, 28, "prefix DL", "all the others"},
      {"M/DL1ABC", "G", 14, 27, "portable location M", "M before the base call: England"},
      // 4. Maritime and aeronautical mobile.
      {"G4ABC/MM", "", 0, 0, "maritime mobile", "/MM"},
      {"G4ABC/MM/P", "", 0, 0, "maritime mobile", "/MM left last after /P"},
      {"G4ABC/AM", "", 0, 0, "aeronautical mobile", "/AM"},
      {"MM/G4ABC", "GM", 14, 27, "portable location MM", "MM first is Scotland's prefix"},
      // 5. Call area.
      {"W1AW/4", "K", 5, 8, "call area 4", "W1AW becomes W4AW"},
      {"RA0UJ/9", "UA9", 18, 31, "call area 9", "RA9UJ takes RA9U's zones"},
      {"4X75KE/2", "4X", 20, 39, "call area 2", "a run of two digits replaced"},
      {"KG4ABC/4", "K", 5, 8, "call area 4", "the rewritten call by the KG4 rule"},
      {"3D2AB/1", "3D2", 32, 56, "prefix 3D2", "3D1AB matches nothing: the base call decides"},
      {"RAEM/3", "UA9", 18, 30, "exact entry", "no digits to replace: the base call decides"},
      // 6. Two or more parts: the shorter is the location.
      {"KH6/W1AW", "KH6", 31, 61, "portable location KH6", "location first"},
      {"W1AW/KH6", "KH6", 31, 61, "portable location KH6", "location last"},
      {"DL/G4ABC", "DL", 14, 28, "portable location DL", "a German prefix before a British call"},
      {"KH6/W1AW/P", "KH6", 31, 61, "portable location KH6", "three parts after /P"},
      {"VP2E/W1AW/KH6", "KH6", 31, 61, "portable location KH6", "three parts: the shortest"},
      {"QQ/DL1ABC", "DL", 14, 28, "prefix DL", "no location QQ: the base call decides"},
      // 7. Longest prefix, with its overrides.
      {"IT9ABC", "IT9", 15, 28, "prefix IT9", "Sicily"},
      {"IT1ABC", "I", 15, 28, "prefix I", "not every IT call is Sicily"},
      {"RA9UJ", "UA9", 18, 31, "prefix RA9U", "the more specific entry's overrides"},
      {"W6ABC", "K", 3, 6, "prefix W6", "a call-area prefix with its overrides"},
      {"QQ1", "", 0, 0, "none", "no prefix at all"},
      // 8. KG4.
      {"KG4ABC", "K", 5, 8, "prefix K", "three letters: the United States"},
      {"KG4AB", "KG4", 8, 11, "prefix KG4", "two letters: Guantanamo Bay"},
      {"KG4AA", "KG4", 8, 11, "prefix KG4", "two letters: Guantanamo Bay"},
      {"KG4ABCD", "KG4", 8, 11, "prefix KG4", "four letters: cty.dat's KG4"},
      {"KG4AC", "KG4", 8, 11, "exact entry", "an exact entry of Guantanamo Bay"},
      {"KG4HZF", "KH6", 31, 61, "exact entry", "three letters, but an exact entry says Hawaii"},
      // 9. The same exact call in a WAE-only entity and its parent.
      {"GB2ELH", "GM/s", 14, 27, "exact entry", "Shetland, not Scotland"},
  };
  for (const CallRow& row : rows) {
    SCOPED_TRACE(std::string(row.call) + ": " + row.shows);
    const CallAnswer answer = Bundled().Resolve(row.call);
    // A null entity is compared as an empty prefix, so the maritime, aeronautical, invalid and
    // unmatched rows expect "".
    EXPECT_EQ(answer.entity != nullptr ? answer.entity->primaryPrefix : "", row.entity);
    EXPECT_EQ(answer.cqZone(), row.cqZone);
    EXPECT_EQ(answer.ituZone(), row.ituZone);
    EXPECT_EQ(answer.RuleText(), row.rule);
  }
}

// Passing true asks Resolve to record its steps. The steps quote line numbers of the bundled
// cty.dat, so these rows depend on that file's layout.
TEST(CallResolver, ExplainsTheStepsThatDecided) {
  const struct {
    const char* call;
    std::vector<std::string> steps;
  } rows[] = {
      {"AD1C/P",
       {"no exact entry for AD1C/P", "stripped /P, which says nothing about location",
        "exact entry =AD1C of United States (line 1224)"}},
      {"w1aw/4",
       {"no exact entry for W1AW/4", "call area 4: W1AW becomes W4AW",
        "prefix W of United States (line 1213) begins W4AW"}},
      {"QQ/DL1ABC",
       {"no exact entry for QQ/DL1ABC", "location QQ, base call DL1ABC", "no prefix matches QQ",
        "the base call DL1ABC decides", "no exact entry for DL1ABC",
        "prefix DL of Fed. Rep. of Germany (line 624) begins DL1ABC"}},
      {"KG4ABC",
       {"no exact entry for KG4ABC",
        "KG4ABC is KG4 and three letters: a call of the United States, not of Guantanamo Bay",
        "prefix K of United States (line 1213) begins KG4ABC"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.call);
    EXPECT_EQ(Bundled().Resolve(row.call, true).steps, row.steps);
    // Without the flag, no steps are recorded.
    EXPECT_TRUE(Bundled().Resolve(row.call).steps.empty());
  }
}

// An invalid call keeps its text trimmed but not upper-cased, so " dl1,abc " is shown as
// "dl1,abc". Positions count from 1 in the trimmed text, and an inner blank is not trimmed: in
// "DL1 ABC" the space is at position 4. Characters outside printable ASCII are named by byte
// value, so 0x01 reads as byte 1 and 0xE4 as byte 228.
TEST(CallResolver, InvalidCallsKeepTheirTextAndSayWhy) {
  const struct {
    std::string call;
    std::string shown;
    std::string reason;
  } rows[] = {
      {" dl1,abc ", "dl1,abc", "character ',' at position 4"},
      {"DL1 ABC", "DL1 ABC", "character ' ' at position 4"},
      {"DL1\x01"
       "ABC",
       "DL1\x01"
       "ABC",
       "byte 1 at position 4"},
      {"\xe4"
       "DL",
       "\xe4"
       "DL",
       "byte 228 at position 1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.call);
    const CallAnswer answer = Bundled().Resolve(row.call);
    EXPECT_EQ(answer.rule, CallRule::kInvalid);
    EXPECT_EQ(answer.entity, nullptr);
    EXPECT_EQ(answer.call, row.shown);
    EXPECT_THAT(answer.RuleText(), HasSubstr(row.reason));
  }
  // Seventeen copies of "A/" hold seventeen non-empty parts, which already exceed the 16-part
  // limit.
  std::string manyParts;
  for (int i = 0; i < 17; ++i) manyParts += "A/";
  EXPECT_EQ(Bundled().Resolve(manyParts).RuleText(), "invalid: more than 16 parts between '/'");
  // "//" has only empty parts. It is not refused as invalid, and it matches nothing, so it reads
  // "none".
  EXPECT_EQ(Bundled().Resolve("//").RuleText(), "none");
}

// Every override kind replaces the entity's value, and nothing else; a call or prefix listed in
// a WAE-only entity and in another belongs to the WAE-only one, whichever comes first.
TEST(CallResolver, OverridesAndTheWaeOnlyEntityOnAFixture) {
  // Italy's =IQ9ABC carries every override kind: (33) CQ zone, [34] ITU zone, <1.5/-2.5> latitude
  // and longitude, {AF} continent and ~-3.0~ UTC offset. TWICE and IT9X appear in both Italy and
  // Sicily, and Sicily's prefix is marked with '*'.
  constexpr std::string_view kCty =
      "Italy:        15:  28:  EU:   42.82:   -12.58:    -1.0:  I:\n"
      "    I,IT9X,=IQ9ABC(33)[34]<1.5/-2.5>{AF}~-3.0~,=TWICE;\n"
      "Sicily:       15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:\n"
      "    IT9,=TWICE,IT9X;\n";
  Result<CtyFile> parsed = ParseCtyFile(kCty);
  ASSERT_TRUE(parsed.ok()) << parsed.error().Text();
  const CallResolver resolver(std::move(*parsed));

  const CallAnswer exact = resolver.Resolve("IQ9ABC");
  ASSERT_NE(exact.entity, nullptr);
  EXPECT_EQ(exact.entity->name, "Italy");
  EXPECT_EQ(exact.cqZone(), 33);
  EXPECT_EQ(exact.ituZone(), 34);
  // Latitude, longitude and UTC offset come back as the text written in the file, not as numbers.
  EXPECT_EQ(exact.latitude(), "1.5");
  EXPECT_EQ(exact.longitude(), "-2.5");
  EXPECT_EQ(exact.continent(), "AF");
  EXPECT_EQ(exact.utcOffset(), "-3.0");

  // A plain prefix match takes every value from the entity's own line.
  const CallAnswer plain = resolver.Resolve("I1ABC");
  EXPECT_EQ(plain.cqZone(), 15);
  EXPECT_EQ(plain.latitude(), "42.82");
  EXPECT_EQ(plain.longitude(), "-12.58");
  EXPECT_EQ(plain.continent(), "EU");
  EXPECT_EQ(plain.utcOffset(), "-1.0");

  // TWICE is an exact call in both entities, and IT9XYZ is begun by IT9X in both. Italy lists both
  // first, yet each resolves to Sicily.
  for (const char* call : {"TWICE", "IT9XYZ"}) {
    SCOPED_TRACE(call);
    const CallAnswer answer = resolver.Resolve(call);
    ASSERT_NE(answer.entity, nullptr);
    EXPECT_EQ(answer.entity->name, "Sicily");
  }
}

}  // namespace
