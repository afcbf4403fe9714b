// SPDX-License-Identifier: MIT
// The prefix table: rows cut from TOLMAR.TXT, the backward starts-with lookup, the load failures
// and their one message, the capacity of 1700 rows and a failing storage request.
#include "core/prefix_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/reference_file.h"
#include "core/table_storage.h"
#include "tests/core/table_test_support.h"

namespace {

class PrefixTableTest : public TableTest {
 protected:
  void TearDown() override {
    ReleasePrefixTable();
    TableTest::TearDown();
  }

  void Load(std::string_view bytes) {
    folder.Write("TOLMAR.TXT", bytes);
    LoadPrefixTable();
  }

  void ExpectCannotLoadReported() const {
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, "Cannot load TOLMAR.TXT");
    EXPECT_EQ(reporter.messages[0].caption, "Bazvik Error");
    EXPECT_EQ(reporter.messages[0].icon, MessageIcon::kStop);
  }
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
    EXPECT_FALSE(ThePrefixTable().loadFailed);
  }
  EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(PrefixTableTest, LongLineUsesItsFirst255Characters) {
  // The comma stands beyond character 255, so the row has no prefix.
  Load(std::string(260, 'A') + ",KEY\r\nB,BB\r\n");
  ASSERT_EQ(ThePrefixTable().rowCount, 2);
  EXPECT_EQ(ThePrefixTable().rows[0].prefix.view(), "");
  EXPECT_EQ(ThePrefixTable().rows[0].countryKey.view(), "AAAAAAAAAA");
  EXPECT_EQ(ThePrefixTable().rows[1].prefix.view(), "B");
  EXPECT_EQ(ThePrefixTable().rows[1].countryKey.view(), "BB");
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

TEST_F(PrefixTableTest, LookupWithoutRowsGivesTheEmptyKey) {
  EXPECT_EQ(LookupPrefix("DL").view(), "");  // never loaded
  EXPECT_EQ(LookupPrefix("").view(), "");

  Load("");  // an empty file is no error
  EXPECT_EQ(ThePrefixTable().rowCount, 0);
  EXPECT_FALSE(ThePrefixTable().loadFailed);
  EXPECT_TRUE(reporter.messages.empty());
  EXPECT_EQ(LookupPrefix("").view(), "");

  Load(",ANY\r\n");
  EXPECT_EQ(LookupPrefix("DL").view(), "ANY");
  ReleasePrefixTable();
  EXPECT_EQ(ThePrefixTable().rowCount, 0);
  EXPECT_EQ(ThePrefixTable().rows, nullptr);
  EXPECT_EQ(LookupPrefix("DL").view(), "");
  ReleasePrefixTable();  // a second release is harmless
}

TEST_F(PrefixTableTest, LoadingAgainReplacesTheRows) {
  Load("A,1\r\nB,2\r\nC,3\r\n");
  ASSERT_EQ(ThePrefixTable().rowCount, 3);
  Load("D,4\r\n");
  ASSERT_EQ(ThePrefixTable().rowCount, 1);
  EXPECT_EQ(LookupPrefix("D").view(), "4");
  EXPECT_EQ(LookupPrefix("A").view(), "");
}

TEST_F(PrefixTableTest, MissingFileIsReportedOnce) {
  LoadPrefixTable();
  ExpectCannotLoadReported();
  EXPECT_TRUE(ThePrefixTable().loadFailed);
  EXPECT_EQ(ThePrefixTable().rowCount, 0);
  EXPECT_EQ(LookupPrefix("").view(), "");
}

TEST_F(PrefixTableTest, UnreadableFileIsReportedOnce) {
  ASSERT_EQ(mkdir("TOLMAR.TXT", 0755), 0);  // opens, but every read fails
  LoadPrefixTable();
  ExpectCannotLoadReported();
  EXPECT_TRUE(ThePrefixTable().loadFailed);
  EXPECT_EQ(ThePrefixTable().rowCount, 0);
}

TEST_F(PrefixTableTest, ReadFailingPartWayKeepsTheRowsReadBefore) {
  SetReferenceFileReadLimitForTesting(8);  // "AA,1\r\nBB": the second line is cut short
  Load("AA,1\r\nBB,2\r\nCC,3\r\n");
  SetReferenceFileReadLimitForTesting(std::nullopt);
  ExpectCannotLoadReported();
  EXPECT_TRUE(ThePrefixTable().loadFailed);
  ASSERT_EQ(ThePrefixTable().rowCount, 1);
  EXPECT_EQ(LookupPrefix("AA").view(), "1");
}

TEST_F(PrefixTableTest, FailingCloseIsReportedAndTheRowsStay) {
  SetReferenceFileCloseFailsForTesting(true);
  Load("AA,1\r\nBB,2\r\n");
  SetReferenceFileCloseFailsForTesting(false);
  ExpectCannotLoadReported();
  EXPECT_TRUE(ThePrefixTable().loadFailed);
  EXPECT_EQ(ThePrefixTable().rowCount, 2);
  EXPECT_EQ(LookupPrefix("BB").view(), "2");
}

TEST_F(PrefixTableTest, FileOfExactlyCapacityLinesLoadsQuietly) {
  const std::string full = NumberedLines(kPrefixTableCapacity, "P");
  const std::string withoutFinalLineEnd = full.substr(0, full.size() - 2);
  for (const std::string& bytes : {full, withoutFinalLineEnd}) {
    SCOPED_TRACE(bytes.size());
    Load(bytes);
    EXPECT_EQ(ThePrefixTable().rowCount, kPrefixTableCapacity);
    EXPECT_FALSE(ThePrefixTable().loadFailed);
    EXPECT_EQ(ThePrefixTable().rows[kPrefixTableCapacity - 1].prefix.view(), "P1700");
    EXPECT_EQ(LookupPrefix("P1").view(), "1");
  }
  EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(PrefixTableTest, LinesBeyondCapacityAreIgnoredWithAWarning) {
  const std::string full = NumberedLines(kPrefixTableCapacity, "P");
  const std::string tails[] = {"Q,EXTRA\r\n", "Q,EXTRA", "\r\n" /* one more, empty row */};
  for (const std::string& tail : tails) {
    SCOPED_TRACE(tail);
    reporter.messages.clear();
    Load(full + tail);
    EXPECT_EQ(ThePrefixTable().rowCount, kPrefixTableCapacity);
    EXPECT_FALSE(ThePrefixTable().loadFailed);
    EXPECT_EQ(LookupPrefix("Q").view(), "");
    EXPECT_EQ(LookupPrefix("P1700").view(), "1700");
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text,
              "TOLMAR.TXT holds more than 1700 lines; lines after line 1700 are ignored.");
    EXPECT_EQ(reporter.messages[0].caption, "Bazvik Error");
    EXPECT_EQ(reporter.messages[0].icon, MessageIcon::kWarning);
  }
}

TEST_F(PrefixTableTest, FailedLoadBeyondCapacityShowsOnlyTheFailure) {
  SetReferenceFileCloseFailsForTesting(true);
  Load(NumberedLines(kPrefixTableCapacity + 1, "P"));
  SetReferenceFileCloseFailsForTesting(false);
  ExpectCannotLoadReported();
  EXPECT_EQ(ThePrefixTable().rowCount, kPrefixTableCapacity);
}

TEST_F(PrefixTableTest, StorageFailureStopsWithRuntimeError203) {
  Load("A,1\r\n");
  SetTableStorageFailsForTesting(true);
  LoadPrefixTable();  // the recording reporter's fatal stop returns
  SetTableStorageFailsForTesting(false);
  EXPECT_EQ(reporter.fatalStops, std::vector<int>{203});
  EXPECT_TRUE(reporter.messages.empty());
  EXPECT_EQ(ThePrefixTable().rowCount, 0);
  EXPECT_EQ(ThePrefixTable().rows, nullptr);
  EXPECT_TRUE(ThePrefixTable().loadFailed);
  EXPECT_EQ(LookupPrefix("A").view(), "");
  ReleasePrefixTable();
}

TEST(PrefixTableDeathTest, StorageFailureEndsTheProgramWithoutAnInstalledReporter) {
  CurrentScratchFolder folder;
  folder.Write("TOLMAR.TXT", "A,1\r\n");
  EXPECT_EXIT(
      {
        SetTableStorageFailsForTesting(true);
        LoadPrefixTable();
      },
      ::testing::ExitedWithCode(203), "Runtime error 203 at 0000:0000\\.");
}

TEST(PrefixTableDeathTest, FailureGoesToStandardErrorWithoutAnInstalledReporter) {
  CurrentScratchFolder folder;
  EXPECT_EXIT(
      {
        LoadPrefixTable();
        std::exit(ThePrefixTable().loadFailed ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "Bazvik Error: Cannot load TOLMAR\\.TXT");
}

}  // namespace
