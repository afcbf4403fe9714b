// SPDX-License-Identifier: MIT
// The row index and the indexed lookups: the index on its own (whole-key matching, which row of
// equal keys it keeps, probing past taken slots), and LookupPrefix and LookupCountry compared with
// plain scans of the loaded rows, the reading of the lookup rules kept here as the reference, on
// generated tables full of the awkward cases: small letters, blanks, bytes above 127 and NUL in
// prefixes, empty prefixes and keys, duplicates, prefixes cut at 10 and keys cut at 8 characters.
#include "core/row_index.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "core/country_table.h"
#include "core/prefix_table.h"
#include "tests/core/table_test_support.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

using namespace std::string_literals;

TEST(RowIndexTest, FindsWholeKeysOnlyAndKeepsTheChosenDuplicate) {
  std::array<RowIndex::Slot, 64> slots{};
  RowIndex index(slots.data(), slots.size());
  index.Insert("DL", 1, RowIndex::Duplicates::kFirstWins);
  index.Insert("DL", 2, RowIndex::Duplicates::kFirstWins);
  index.Insert("K", 3, RowIndex::Duplicates::kLastWins);
  index.Insert("K", 4, RowIndex::Duplicates::kLastWins);
  index.Insert("", 5, RowIndex::Duplicates::kLastWins);
  index.Insert("\0"s, 6, RowIndex::Duplicates::kLastWins);
  index.Insert("ABCDEFGHIJ", 7, RowIndex::Duplicates::kLastWins);
  index.Insert("ABCDEFGHI", 8, RowIndex::Duplicates::kLastWins);
  index.Insert("A\0B"s, 9, RowIndex::Duplicates::kLastWins);

  struct Case {
    std::string key;
    std::int32_t row;
  };
  const Case
      cases[] =
          {
              {"DL", 1},           {"K", 4},          {"", 5},          {"\0"s, 6},
              {"\0\0"s, -1},       {"ABCDEFGHIJ", 7}, {"ABCDEFGHI", 8}, {"ABCDEFGH", -1},
              {"ABCDEFGHIJK", -1},  // longer than any key an index holds
              {"A\0B"s, 9},        {"A", -1},         {"D", -1},        {"DL ", -1},
              {"dl", -1},
          };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.key));
    EXPECT_EQ(index.Find(c.key), c.row);
  }
  EXPECT_EQ(RowIndex().Find(""), -1);  // an index without slots finds nothing
}

TEST(RowIndexTest, FindsEveryKeyOfANearlyFullIndex) {
  // 15 keys in 16 slots: most keys land away from their first slot and every probe runs long.
  std::array<RowIndex::Slot, 16> slots{};
  RowIndex index(slots.data(), slots.size());
  std::vector<std::string> keys;
  for (int n = 0; n < 15; ++n)
    keys.push_back(std::string(static_cast<std::size_t>(n % 4), 'X') + std::to_string(n));
  for (std::size_t row = 0; row < keys.size(); ++row) {
    index.Insert(keys[row], static_cast<std::int32_t>(row), RowIndex::Duplicates::kFirstWins);
  }
  for (std::size_t row = 0; row < keys.size(); ++row) {
    EXPECT_EQ(index.Find(keys[row]), static_cast<std::int32_t>(row)) << keys[row];
  }
  EXPECT_EQ(index.Find("X99"), -1);
}

// The search by beginnings gives Find's highest row over every beginning of the text, however far
// apart the keys' lengths lie and however long the text is.
TEST(RowIndexTest, HighestRowOfBeginningsLooksAtEveryLengthThatCanMatch) {
  std::array<RowIndex::Slot, 64> slots{};
  RowIndex index(slots.data(), slots.size());
  index.Insert("A", 1, RowIndex::Duplicates::kLastWins);
  index.Insert("ABCDEFGHIJ", 2, RowIndex::Duplicates::kLastWins);
  index.Insert("ABCDEFGHI", 0, RowIndex::Duplicates::kLastWins);
  index.Insert("ABC", 3, RowIndex::Duplicates::kLastWins);
  index.Insert("B\0"s, 4, RowIndex::Duplicates::kLastWins);
  index.Insert("\xC4", 5, RowIndex::Duplicates::kLastWins);

  const std::pair<std::string, std::int32_t> cases[] = {
      {"", -1},          {"A", 1},
      {"AB", 1},         {"ABC", 3},
      {"ABCDEFGH", 3},   {"ABCDEFGHI", 3},  // the row of ABCDEFGHI is lower than ABC's
      {"ABCDEFGHIJ", 3}, {"ABCDEFGHIJKLMNOP", 3},
      {"ABX", 1},        {"B", -1},
      {"B\0"s, 4},       {"B\0C"s, 4},
      {"\xC4XYZ", 5},    {"C", -1},
  };
  for (const auto& [text, row] : cases) {
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_EQ(index.HighestRowOfBeginnings(text), row);
  }
  index.Insert("ABCDEFGHIJ", 7, RowIndex::Duplicates::kLastWins);
  EXPECT_EQ(index.HighestRowOfBeginnings("ABCDEFGHIJK"), 7);
  EXPECT_EQ(RowIndex().HighestRowOfBeginnings("ABC"), -1);
  // An empty key begins every text.
  index.Insert("", 9, RowIndex::Duplicates::kLastWins);
  EXPECT_EQ(index.HighestRowOfBeginnings("XYZ"), 9);
}

// Generated tables and texts, the same on every run.
class IndexedLookupTest : public TableTest {
 protected:
  // Few distinct bytes, so that prefixes and keys collide, begin one another and repeat: capital
  // letters and digits, a blank, small letters (which an upper-cased text never holds), a byte
  // above 127 (which upper-casing keeps), and NUL.
  static constexpr std::string_view kBytes{"ABK1 ak\xC4\0", 9};

  std::string RandomText(std::size_t maxLength) {
    std::string text(Draw(maxLength), ' ');
    for (char& c : text) c = kBytes[Draw(kBytes.size() - 1)];
    return text;
  }

  // 0 to `max`, both included.
  std::size_t Draw(std::size_t max) {
    return std::uniform_int_distribution<std::size_t>(0, max)(random_);
  }

  static std::string Upper(std::string text) {
    for (char& c : text) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
  }

  std::mt19937 random_{20261213};
};

constexpr int kGeneratedTables = 8;
constexpr int kTextsPerTable = 3000;
// Room for a few hundred rows, of a prefix table near its capacity as well.
constexpr std::size_t kMostRows = 600;

TEST_F(IndexedLookupTest, LookupPrefixFindsWhatTheBackwardScanFinds) {
  for (int table = 0; table < kGeneratedTables; ++table) {
    SCOPED_TRACE("table " + std::to_string(table));
    std::string file;
    const std::size_t rows = table == 0 ? kPrefixTableCapacity : 1 + Draw(kMostRows);
    for (std::size_t row = 0; row < rows; ++row) {
      // Longer prefixes than 10 characters are cut when loaded; now and then a line without a
      // comma gives an empty prefix, which begins every text.
      if (Draw(40) == 0) {
        file += "NOCOMMA" + std::to_string(row) + "\r\n";
      } else {
        file += RandomText(table % 2 == 0 ? 4 : 12) + ",K" + std::to_string(row) + "\r\n";
      }
    }
    folder.Write(std::string(kPrefixFileName), file);
    ASSERT_TRUE(LoadPrefixTable().ok());
    ASSERT_EQ(ThePrefixTable().rowCount, static_cast<int>(rows));
    const PrefixTable& loaded = ThePrefixTable();

    for (int n = 0; n < kTextsPerTable; ++n) {
      std::string text = RandomText(14);
      // Half the texts begin with a row's prefix, in whatever case.
      if (n % 2 == 0) {
        const PrefixEntry& entry = loaded.rows[Draw(rows - 1)];
        text = (n % 4 == 0 ? entry.prefix.str() : entry.prefix.str() + text);
        for (char& c : text) {
          if (Draw(1) == 0 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
      }
      const std::string upper = Upper(text);
      PrefixKey expected;
      for (int row = loaded.rowCount - 1; row >= 0; --row) {
        if (upper.starts_with(loaded.rows[row].prefix.view())) {
          expected = loaded.rows[row].countryKey;
          break;
        }
      }
      ASSERT_EQ(LookupPrefix(text).view(), expected.view()) << testing::PrintToString(text);
    }
  }
  EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(IndexedLookupTest, LookupCountryFindsWhatTheForwardScanFinds) {
  for (int table = 0; table < kGeneratedTables; ++table) {
    SCOPED_TRACE("table " + std::to_string(table));
    std::string file;
    const std::size_t rows =
        table == 0 ? kCountryTableCapacity : 1 + Draw(kCountryTableCapacity - 1);
    for (std::size_t row = 0; row < rows; ++row) {
      // Keys longer than 8 characters are cut when loaded.
      file += RandomText(table % 2 == 0 ? 3 : 10) + ",1,Name " + std::to_string(row) + ",1," +
              std::to_string(row) + "\r\n";
    }
    folder.Write(std::string(kCountryFileName), file);
    ASSERT_TRUE(LoadCountryTable().ok());
    ASSERT_EQ(TheCountryTable().rowCount, static_cast<int>(rows));
    const CountryTable& loaded = TheCountryTable();

    for (int n = 0; n < kTextsPerTable; ++n) {
      // Half the keys are a row's key, some of those with a character more.
      std::string key = RandomText(10);
      if (n % 2 == 0) {
        key = loaded.rows[Draw(rows - 1)].countryKey.str();
        if (n % 6 == 0) key += kBytes[Draw(kBytes.size() - 1)];
      }
      std::string expected = "(none)";
      for (int row = 0; row < loaded.rowCount; ++row) {
        if (loaded.rows[row].countryKey.view() == key) {
          expected = loaded.rows[row].longitudeText.str();
          break;
        }
      }
      const CountryInfo found = LookupCountry(key);
      ASSERT_EQ(found.countryName.empty() ? "(none)" : found.longitudeText.str(), expected)
          << testing::PrintToString(key);
    }
  }
  EXPECT_TRUE(reporter.messages.empty());
}

}  // namespace
