// SPDX-License-Identifier: MIT
// The shared byte-level helpers: character classes against every byte value, trimming, case, and
// which texts pass for callsigns, as tables.
#include "core/ascii_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

TEST(AsciiText, CharacterClassesTakeAsciiAloneWhateverTheByte) {
  // Every byte value, bytes above 127 included (a negative char on most platforms).
  for (int value = 0; value < 256; ++value) {
    const char c = static_cast<char>(value);
    SCOPED_TRACE(value);
    const bool digit = value >= '0' && value <= '9';
    const bool capital = value >= 'A' && value <= 'Z';
    const bool small = value >= 'a' && value <= 'z';
    EXPECT_EQ(IsDigit(c), digit);
    EXPECT_EQ(IsCapitalLetter(c), capital);
    EXPECT_EQ(IsSmallLetter(c), small);
    EXPECT_EQ(IsLetter(c), capital || small);
    EXPECT_EQ(IsBlank(c), value == ' ' || value == '\t');
    EXPECT_EQ(AsciiUpper(c), small ? static_cast<char>(value - 32) : c);
    EXPECT_EQ(AsciiLower(c), capital ? static_cast<char>(value + 32) : c);
  }
}

TEST(AsciiText, TrimmingAndCase) {
  const struct {
    std::string_view text;
    std::string_view trimmed;
    std::string upper;
  } cases[] = {
      {"", "", ""},
      {" \t ", "", " \t "},
      {"  w1aw\t", "w1aw", "  W1AW\t"},
      {"a b", "a b", "A B"},
      // A line end is no blank; bytes above 127 stay as they are.
      {" x\r\n", "x\r\n", " X\r\n"},
      {"\xe9t\xe9 ", "\xe9t\xe9", "\xe9T\xe9 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(TrimBlanks(c.text), c.trimmed);
    EXPECT_EQ(UpperCased(c.text), c.upper);
  }
}

TEST(AsciiText, ComparisonRegardlessOfCase) {
  const struct {
    std::string_view a;
    std::string_view b;
    bool equal;
  } cases[] = {
      {"", "", true},
      {"Rotator", "ROTATOR", true},
      {"map.PNG", "map.png", true},
      {"abc", "abd", false},
      {"abc", "abcd", false},
      // Only A to Z pair with a to z: '@' and '`' lie 32 apart as well, and are no letters.
      {"@", "`", false},
      {"[", "{", false},
      {"\xc9", "\xe9", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
    EXPECT_EQ(EqualNoCase(c.a, c.b), c.equal);
    EXPECT_EQ(EqualNoCase(c.b, c.a), c.equal);
  }
  EXPECT_TRUE(StartsWithNoCase("dx DE W3LPL:", "DX de "));
  EXPECT_FALSE(StartsWithNoCase("DX", "DX de "));
  EXPECT_FALSE(StartsWithNoCase("DXde W3LPL", "DX de "));
  EXPECT_TRUE(EndsWithNoCase("Map.Svg", ".svg"));
  EXPECT_FALSE(EndsWithNoCase("svg", ".svg"));
  EXPECT_FALSE(EndsWithNoCase("map.svgz", ".svg"));
}

TEST(AsciiText, PlausibleCallsigns) {
  const struct {
    std::string text;
    bool plausible;
  } cases[] = {
      {"W1AW", true},
      {"vp8lp", true},
      {"4U1UN", true},
      {"PJ4/K1ABC", true},
      {"VP2E/W1ABC/P", true},
      {"OH2/DL1ABC/MM", true},
      {"K1A", true},
      {std::string(kCallMaxLength - 1, 'A') + "1", true},
      // Too short, too long, a letter or a digit missing.
      {"", false},
      {"K1", false},
      {std::string(kCallMaxLength, 'A') + "1", false},
      {std::string(1000, 'W') + "1AW", false},
      {"CQ", false},
      {"TEST", false},
      {"599", false},
      // Characters no call has.
      {"W1AW-2", false},
      {"W1 AW", false},
      {" W1AW", false},
      {"W1AW\n", false},
      {"<W1AW>", false},
      {"W1AW;DROP", false},
      {"W1\xc3\x84W", false},
      {std::string("W1A\0W", 5), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.size() > 40 ? c.text.substr(0, 40) + "..." : c.text);
    EXPECT_EQ(IsPlausibleCall(c.text), c.plausible);
  }
}

}  // namespace
