// SPDX-License-Identifier: MIT
// The country table: five fields cut from each line of WINCTY.TXT and the forward exact-key
// lookup. What it shares with the prefix table (failures, capacity, storage, loading from bytes)
// is checked on both in reference_table_loader_test.cpp.
#include "core/country_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/table_test_support.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

// The five texts of one table row as std::string, so the tests can compare them with expected
// values.
struct Fields {
  std::string countryKey, cqZone, countryName, latitudeText, longitudeText;
};

// This reads TheCountryTable(), so it is meaningful only after a Load has succeeded and only for a
// row below rowCount.
Fields RowFields(int row) {
  const CountryEntry& e = TheCountryTable().rows[row];
  return {e.countryKey.str(), e.cqZone.str(), e.countryName.str(), e.latitudeText.str(),
          e.longitudeText.str()};
}

// What LookupCountry gave, in its order: name, zone, latitude, longitude.
std::vector<std::string> Lookup(std::string_view key) {
  // Unlike Fields, this holds no key, and it follows LookupCountry's own order.
  const CountryInfo info = LookupCountry(key);
  return {info.countryName.str(), info.cqZone.str(), info.latitudeText.str(),
          info.longitudeText.str()};
}

// What Lookup gives for a key with no row: four empty texts.
const std::vector<std::string> kNothing = {"", "", "", ""};

class CountryTableTest : public TableTest {
 protected:
  // The country table that Load filled is released first, then the base fixture's teardown runs.
  void TearDown() override {
    ReleaseCountryTable();
    TableTest::TearDown();
  }

  // Writes `bytes` as WINCTY.TXT in the test folder and loads it. ShowTableLoad is given the
  // result, and `loaded` keeps whether the load succeeded.
  void Load(std::string_view bytes) {
    folder.Write("WINCTY.TXT", bytes);
    const Result<TableLoad> load = LoadCountryTable();
    ShowTableLoad(load);
    loaded = load.ok();
  }

  bool loaded = false;  // the last Load succeeded
};

TEST_F(CountryTableTest, CutsFieldsOffTheFrontOfEachLine) {
  struct Case {
    std::string line;
    Fields fields;
  };
  // Fields are taken from the front while a comma follows, and the rest of the line goes to the
  // longitude, so two commas put "Alpha Land" there. The cases show the cuts: key to 8 characters,
  // zone to 3, name to 30, latitude and longitude to 8.
  const Case cases[] = {
      {"A1,12,Alpha Land,10.5,20.25", {"A1", "12", "Alpha Land", "10.5", "20.25"}},
      {"A1,12,Alpha Land", {"A1", "12", "", "", "Alpha La"}},  // two commas
      {"C350,350", {"C350", "", "", "", "350"}},               // one comma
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
    // Each case is loaded alone as one CRLF-ended line, so it must give exactly one row.
    Load(c.line + "\r\n");
    ASSERT_EQ(TheCountryTable().rowCount, 1);
    const Fields got = RowFields(0);
    EXPECT_EQ(got.countryKey, c.fields.countryKey);
    EXPECT_EQ(got.cqZone, c.fields.cqZone);
    EXPECT_EQ(got.countryName, c.fields.countryName);
    EXPECT_EQ(got.latitudeText, c.fields.latitudeText);
    EXPECT_EQ(got.longitudeText, c.fields.longitudeText);
    EXPECT_TRUE(loaded);
  }
  // None of the cases, not even the empty line or a cut field, may report a message.
  EXPECT_TRUE(reporter.messages.empty());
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
  // The match is exact: case counts, no blanks are trimmed and no prefix is matched. Among
  // duplicates the first row wins, and a key longer than 8 characters no longer matches because
  // only its cut form is stored. The empty key finds ",40,Nowhere", the first row with an empty
  // key.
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
  // The first row with an empty key is now the empty line's row, whose fields are all empty, so
  // the empty key gives four empty texts, whereas in the test above it gave Nowhere.
  EXPECT_EQ(Lookup(""), kNothing);
  EXPECT_EQ(Lookup("B2"), (std::vector<std::string>{"B", "2", "2", "2"}));
}

}  // namespace
