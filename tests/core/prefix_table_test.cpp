// SPDX-License-Identifier: MIT
// The prefix table: rows cut from TOLMAR.TXT and the backward starts-with lookup. What it shares
// with the country table (failures, capacity, storage, loading from bytes) is checked on both in
// reference_table_loader_test.cpp.
#include "core/prefix_table.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/core/table_test_support.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

class PrefixTableTest : public TableTest {
 protected:
  void TearDown() override {
    ReleasePrefixTable();
    TableTest::TearDown();
  }

  void Load(std::string_view bytes) {
    folder.Write("TOLMAR.TXT", bytes);
    const Result<TableLoad> load = LoadPrefixTable();
    ShowTableLoad(load);
    loaded = load.ok();
  }

  bool loaded = false;  // the last Load succeeded
};

TEST_F(PrefixTableTest, CutsEachLineAtItsFirstComma) {
  struct Case {
    std::string line;
    std::string prefix;
    std::string countryKey;
  };
  const Case cases[] = {
      {"KH6,KH6", "KH6", "KH6"},
      {"KH6,KH6,X", "KH6", "KH6,X"},              // further commas belong to the key
      {"ABCDEFGHIJKL,XYZ", "ABCDEFGHIJ", "XYZ"},  // prefix cut to 10
      {"X,ABCDEFGHIJKL", "X", "ABCDEFGHIJ"},      // key cut to 10
      {"PREFIXES", "", "PREFIXES"},               // no comma: all of it is the key
      {"NOCOMMA_LONGER", "", "NOCOMMA_LO"},
      {",XE", "", "XE"},
      {"DL ,DL", "DL ", "DL"},      // blanks are kept
      {" g4, gb ", " g4", " gb "},  // and so is case
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Load(c.line + "\r\n");
    ASSERT_EQ(ThePrefixTable().rowCount, 1);
    EXPECT_EQ(ThePrefixTable().rows[0].prefix.view(), c.prefix);
    EXPECT_EQ(ThePrefixTable().rows[0].countryKey.view(), c.countryKey);
    EXPECT_TRUE(loaded);
  }
  EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(PrefixTableTest, LastMatchingLineOfTheFileWins) {
  struct Case {
    const char* file;
    std::string typed;
    const char* key;
  };
  const Case cases[] = {
      {"K,K\r\nKH6,KH6\r\n", "kh6xyz", "KH6"},
      {"K,K\r\nKH6,KH6\r\n", "k1abc", "K"},
      {"K,K\r\nKH6,KH6\r\n", "KH", "K"},  // shorter than KH6: only K begins it
      {"K,K\r\nKH6,KH6\r\n", "KH6", "KH6"},
      {"K,K\r\nKH6,KH6\r\n", "", ""},
      {"K,K\r\nKH6,KH6\r\n", "G4", ""},
      {"KH6,KH6\r\nK,K\r\n", "kh6xyz", "K"},   // the longer prefix above is never found
      {"DL,DL\r\ndl,LOWER\r\n", "dl1", "DL"},  // small letters in the file never match
      {"dl,LOWER\r\n", "dl", ""},
      {"PREFIXES\r\nDL,DL\r\n", "dl1", "DL"},
      {"PREFIXES\r\nDL,DL\r\n", "g4", "PREFIXES"},  // an empty prefix matches every text
      {"PREFIXES\r\nDL,DL\r\n", "", "PREFIXES"},
      {"G,G\r\n\r\nDL,DL\r\n", "g4", ""},  // the empty line hides every line above it
      {"G,G\r\n\r\nDL,DL\r\n", "dl", "DL"},
      {"DL ,DL\r\n", "DL1", ""},
      {"DL ,DL\r\n", "dl 1", "DL"},
      {"ABCDEFGHIJKL,XYZ\r\n", "abcdefghij", "XYZ"},
      {"ABCDEFGHIJKL,XYZ\r\n", "abcdefghi", ""},
      {"\xC4,HIGH\r\n", "\xE4", ""},  // only a to z change case
      {"\xC4,HIGH\r\n", "\xC4X", "HIGH"},
      {"[,BRACKET\r\n@,AT\r\n", "{", ""},  // neighbours of the letters stay as they are
      {"[,BRACKET\r\n@,AT\r\n", "`", ""},
      {"[,BRACKET\r\n@,AT\r\n", "[1", "BRACKET"},
      {"OH0,OH0\r\n", "oh0" + std::string(300, 'x'), "OH0"},  // over-long typed text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " <- " + c.typed);
    Load(c.file);
    EXPECT_EQ(LookupPrefix(c.typed).view(), c.key);
  }
}

}  // namespace
