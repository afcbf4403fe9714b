// SPDX-License-Identifier: MIT
// The country table: five fields cut from each line of WINCTY.TXT, the forward exact-key lookup,
// the load failures and their one message, the capacity of 350 rows and a failing storage request.
#include "core/country_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/reference_file.h"
#include "core/table_storage.h"
#include "tests/core/table_test_support.h"

namespace {

struct Fields {
  std::string countryKey, cqZone, countryName, latitudeText, longitudeText;
};

Fields RowFields(int row) {
  const CountryEntry& e = TheCountryTable().rows[row];
  return {e.countryKey.str(), e.cqZone.str(), e.countryName.str(), e.latitudeText.str(),
          e.longitudeText.str()};
}

// What LookupCountry gave, in its order: name, zone, latitude, longitude.
std::vector<std::string> Lookup(std::string_view key) {
  const CountryInfo info = LookupCountry(key);
  return {info.countryName.str(), info.cqZone.str(), info.latitudeText.str(),
          info.longitudeText.str()};
}

const std::vector<std::string> kNothing = {"", "", "", ""};

class CountryTableTest : public TableTest {
 protected:
  void TearDown() override {
    ReleaseCountryTable();
    TableTest::TearDown();
  }

  void Load(std::string_view bytes) {
    folder.Write("WINCTY.TXT", bytes);
    LoadCountryTable();
  }

  void ExpectCannotLoadReported() const {
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, "Cannot load WINCTY.TXT");
    EXPECT_EQ(reporter.messages[0].caption, "Bazvik Error");
    EXPECT_EQ(reporter.messages[0].icon, MessageIcon::kStop);
  }
};

TEST_F(CountryTableTest, CutsFieldsOffTheFrontOfEachLine) {
  struct Case {
    std::string line;
    Fields fields;
  };
  const Case cases[] = {
      {"A1,12,Alpha Land,10.5,20.25", {"A1", "12", "Alpha Land", "10.5", "20.25"}},
      {"A1,12,Alpha Land", {"A1", "12", "", "", "Alpha La"}},  // two commas
      {"A1,12,Alpha Land,10.5,20.25,X", {"A1", "12", "Alpha Land", "10.5", "20.25,X"}},
      {"A1,12,Alpha, North,10.5,20.25", {"A1", "12", "Alpha", " North", "10.5,20."}},
      {"ABC", {"", "", "", "", "ABC"}},
      {"ABCDEFGHIJ,1,X,0,0", {"ABCDEFGH", "1", "X", "0", "0"}},
      {"Z9,1234,Name,-34.51734,5", {"Z9", "123", "Name", "-34.5173", "5"}},
      {"Z9,1," + std::string(40, 'n') + ",1,2", {"Z9", "1", std::string(30, 'n'), "1", "2"}},
      {"DL ,14,Name,1,2", {"DL ", "14", "Name", "1", "2"}},
      {",40,Nowhere,0,0", {"", "40", "Nowhere", "0", "0"}},
      {",,,,", {"", "", "", "", ""}},
      {"", {"", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Load(c.line + "\r\n");
    ASSERT_EQ(TheCountryTable().rowCount, 1);
    const Fields got = RowFields(0);
    EXPECT_EQ(got.countryKey, c.fields.countryKey);
    EXPECT_EQ(got.cqZone, c.fields.cqZone);
    EXPECT_EQ(got.countryName, c.fields.countryName);
    EXPECT_EQ(got.latitudeText, c.fields.latitudeText);
    EXPECT_EQ(got.longitudeText, c.fields.longitudeText);
    EXPECT_FALSE(TheCountryTable().loadFailed);
  }
  EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(CountryTableTest, LongLineUsesItsFirst255Characters) {
  // The commas stand beyond character 255, so the whole row is its longitude.
  Load(std::string(260, 'A') + ",1,N,2,3\r\nB2,5,Bravo,1,2");
  ASSERT_EQ(TheCountryTable().rowCount, 2);
  EXPECT_EQ(RowFields(0).countryKey, "");
  EXPECT_EQ(RowFields(0).longitudeText, "AAAAAAAA");
  EXPECT_EQ(Lookup("B2"), (std::vector<std::string>{"Bravo", "5", "1", "2"}));
}

TEST_F(CountryTableTest, FirstRowWithExactlyTheKeyWins) {
  const char* const file =
      "A1,12,Alpha Land,10.5,20.25\r\n"
      "B2,1,First B,1,1\r\n"
      "B2,2,Second B,2,2\r\n"
      "ABCDEFGHIJ,3,Long,0,0\r\n"
      "DL ,14,Blank,1,2\r\n"
      ",40,Nowhere,0,0\r\n"
      "\r\n"
      ",41,Later empty key,0,0\r\n";
  struct Case {
    std::string key;
    std::vector<std::string> info;
  };
  const Case cases[] = {
      {"A1", {"Alpha Land", "12", "10.5", "20.25"}},
      {"a1", kNothing},  // case matters
      {"A", kNothing},   // no prefix matching
      {"A1 ", kNothing},
      {"B2", {"First B", "1", "1", "1"}},
      {"ABCDEFGH", {"Long", "3", "0", "0"}},
      {"ABCDEFGHIJ", kNothing},  // the stored key was cut to 8
      {"DL", kNothing},
      {"DL ", {"Blank", "14", "1", "2"}},
      {"", {"Nowhere", "40", "0", "0"}},
      {"ZZ", kNothing},
  };
  Load(file);
  ASSERT_EQ(TheCountryTable().rowCount, 8);
  for (const Case& c : cases) {
    SCOPED_TRACE("key '" + c.key + "'");
    EXPECT_EQ(Lookup(c.key), c.info);
  }
}

TEST_F(CountryTableTest, EmptyLineGivesARowOfEmptyFields) {
  Load("A1,1,A,1,1\r\n\r\nB2,2,B,2,2\r\n\r\n");
  ASSERT_EQ(TheCountryTable().rowCount, 4);  // the file's last line end gives no fifth row
  EXPECT_EQ(RowFields(1).countryKey, "");
  EXPECT_EQ(RowFields(1).longitudeText, "");
  EXPECT_EQ(Lookup(""), kNothing);
  EXPECT_EQ(Lookup("B2"), (std::vector<std::string>{"B", "2", "2", "2"}));
}

TEST_F(CountryTableTest, LookupWithoutRowsGivesNothing) {
  EXPECT_EQ(Lookup(""), kNothing);  // never loaded

  Load("");  // an empty file is no error
  EXPECT_EQ(TheCountryTable().rowCount, 0);
  EXPECT_FALSE(TheCountryTable().loadFailed);
  EXPECT_TRUE(reporter.messages.empty());
  EXPECT_EQ(Lookup(""), kNothing);

  Load(",40,Nowhere,0,0");
  EXPECT_EQ(Lookup(""), (std::vector<std::string>{"Nowhere", "40", "0", "0"}));
  ReleaseCountryTable();
  EXPECT_EQ(TheCountryTable().rowCount, 0);
  EXPECT_EQ(TheCountryTable().rows, nullptr);
  EXPECT_EQ(Lookup(""), kNothing);
  ReleaseCountryTable();  // a second release is harmless
}

TEST_F(CountryTableTest, LoadingAgainReplacesTheRows) {
  Load("A1,1,A,1,1\r\nB2,2,B,2,2\r\n");
  ASSERT_EQ(TheCountryTable().rowCount, 2);
  Load("C3,3,C,3,3\r\n");
  ASSERT_EQ(TheCountryTable().rowCount, 1);
  EXPECT_EQ(Lookup("C3"), (std::vector<std::string>{"C", "3", "3", "3"}));
  EXPECT_EQ(Lookup("A1"), kNothing);
}

TEST_F(CountryTableTest, MissingFileIsReportedOnce) {
  LoadCountryTable();
  ExpectCannotLoadReported();
  EXPECT_TRUE(TheCountryTable().loadFailed);
  EXPECT_EQ(TheCountryTable().rowCount, 0);
  EXPECT_EQ(Lookup(""), kNothing);
}

TEST_F(CountryTableTest, UnreadableFileIsReportedOnce) {
  ASSERT_EQ(mkdir("WINCTY.TXT", 0755), 0);  // opens, but every read fails
  LoadCountryTable();
  ExpectCannotLoadReported();
  EXPECT_TRUE(TheCountryTable().loadFailed);
  EXPECT_EQ(TheCountryTable().rowCount, 0);
}

TEST_F(CountryTableTest, ReadFailingPartWayKeepsTheRowsReadBefore) {
  SetReferenceFileReadLimitForTesting(16);  // "A1,1,A,1,1\r\nB2,2": the second line is cut short
  Load("A1,1,A,1,1\r\nB2,2,B,2,2\r\nC3,3,C,3,3\r\n");
  SetReferenceFileReadLimitForTesting(std::nullopt);
  ExpectCannotLoadReported();
  EXPECT_TRUE(TheCountryTable().loadFailed);
  ASSERT_EQ(TheCountryTable().rowCount, 1);
  EXPECT_EQ(Lookup("A1"), (std::vector<std::string>{"A", "1", "1", "1"}));
}

TEST_F(CountryTableTest, FailingCloseIsReportedAndTheRowsStay) {
  SetReferenceFileCloseFailsForTesting(true);
  Load("A1,1,A,1,1\r\nB2,2,B,2,2\r\n");
  SetReferenceFileCloseFailsForTesting(false);
  ExpectCannotLoadReported();
  EXPECT_TRUE(TheCountryTable().loadFailed);
  EXPECT_EQ(TheCountryTable().rowCount, 2);
  EXPECT_EQ(Lookup("B2"), (std::vector<std::string>{"B", "2", "2", "2"}));
}

TEST_F(CountryTableTest, FileOfExactlyCapacityLinesLoadsQuietly) {
  const std::string full = NumberedLines(kCountryTableCapacity, "C");
  const std::string withoutFinalLineEnd = full.substr(0, full.size() - 2);
  for (const std::string& bytes : {full, withoutFinalLineEnd}) {
    SCOPED_TRACE(bytes.size());
    Load(bytes);
    EXPECT_EQ(TheCountryTable().rowCount, kCountryTableCapacity);
    EXPECT_FALSE(TheCountryTable().loadFailed);
    EXPECT_EQ(Lookup("C350"), (std::vector<std::string>{"", "", "", "350"}));
  }
  EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(CountryTableTest, LinesBeyondCapacityAreIgnoredWithAWarning) {
  const std::string full = NumberedLines(kCountryTableCapacity, "C");
  const std::string tails[] = {"C351,9,Extra,1,1\r\n", "C351,9,Extra,1,1",
                               "\r\n" /* one more, empty row */};
  for (const std::string& tail : tails) {
    SCOPED_TRACE(tail);
    reporter.messages.clear();
    Load(full + tail);
    EXPECT_EQ(TheCountryTable().rowCount, kCountryTableCapacity);
    EXPECT_FALSE(TheCountryTable().loadFailed);
    EXPECT_EQ(Lookup("C351"), kNothing);
    EXPECT_EQ(Lookup("C350"), (std::vector<std::string>{"", "", "", "350"}));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text,
              "WINCTY.TXT holds more than 350 lines; lines after line 350 are ignored.");
    EXPECT_EQ(reporter.messages[0].caption, "Bazvik Error");
    EXPECT_EQ(reporter.messages[0].icon, MessageIcon::kWarning);
  }
}

TEST_F(CountryTableTest, FailedLoadBeyondCapacityShowsOnlyTheFailure) {
  SetReferenceFileCloseFailsForTesting(true);
  Load(NumberedLines(kCountryTableCapacity + 1, "C"));
  SetReferenceFileCloseFailsForTesting(false);
  ExpectCannotLoadReported();
  EXPECT_EQ(TheCountryTable().rowCount, kCountryTableCapacity);
}

TEST_F(CountryTableTest, StorageFailureStopsWithRuntimeError203) {
  Load("A1,1,A,1,1\r\n");
  SetTableStorageFailsForTesting(true);
  LoadCountryTable();  // the recording reporter's fatal stop returns
  SetTableStorageFailsForTesting(false);
  EXPECT_EQ(reporter.fatalStops, std::vector<int>{203});
  EXPECT_TRUE(reporter.messages.empty());
  EXPECT_EQ(TheCountryTable().rowCount, 0);
  EXPECT_EQ(TheCountryTable().rows, nullptr);
  EXPECT_TRUE(TheCountryTable().loadFailed);
  EXPECT_EQ(Lookup("A1"), kNothing);
  ReleaseCountryTable();
}

TEST(CountryTableDeathTest, StorageFailureEndsTheProgramWithoutAnInstalledReporter) {
  CurrentScratchFolder folder;
  folder.Write("WINCTY.TXT", "A1,1,A,1,1\r\n");
  EXPECT_EXIT(
      {
        SetTableStorageFailsForTesting(true);
        LoadCountryTable();
      },
      ::testing::ExitedWithCode(203), "Runtime error 203 at 0000:0000\\.");
}

}  // namespace
