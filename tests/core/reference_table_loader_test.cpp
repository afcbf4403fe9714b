// SPDX-License-Identifier: MIT
// What the prefix table and the country table share through their one loader, checked on both:
// loading again and releasing, a missing, unreadable, partly read or badly closed file and its one
// message, the capacity and the warning beyond it, a failing storage request, long lines, and the
// same answers and messages from the file's bytes in memory. What each table makes of a line and
// how it looks a key up stays in prefix_table_test.cpp and country_table_test.cpp.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/country_table.h"
#include "core/prefix_table.h"
#include "core/reference_file.h"
#include "core/table_load.h"
#include "core/table_storage.h"
#include "tests/core/table_test_support.h"
#include "tests/support/scoped_override.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

// A table as these tests see it. Both read the line "KEY,VALUE" as a row for the key KEY that
// carries VALUE: the prefix table as prefix and country key, the country table as country key and
// (the rest of the line after the zone's comma being missing) longitude. Find gives VALUE back.
struct PrefixTableTraits {
  static constexpr const char* kFileName = "TOLMAR.TXT";
  static constexpr int kCapacity = 1700;
  static constexpr const char* kLinesIgnoredText =
      "TOLMAR.TXT holds more than 1700 lines; lines after line 1700 are ignored.";
  // Characters kept of the field that a line without a comma fills: the country key.
  static constexpr std::size_t kLastFieldWidth = 10;

  static Result<TableLoad> Load(const std::filesystem::path& folder = {}) {
    return LoadPrefixTable(folder);
  }
  static Result<TableLoad> LoadFromBytes(std::string_view bytes) {
    return LoadPrefixTableFromBytes(bytes);
  }
  static void Release() { ReleasePrefixTable(); }
  static const PrefixTable& Table() { return ThePrefixTable(); }
  static std::string Find(std::string_view key) { return LookupPrefix(key).str(); }
  // Every field of row `row`, in the order of the line.
  static std::vector<std::string> Row(int row) {
    const PrefixEntry& entry = ThePrefixTable().rows[row];
    return {entry.prefix.str(), entry.countryKey.str()};
  }
  // The fields of the row of the line "key,value".
  static std::vector<std::string> Fields(const std::string& key, const std::string& value) {
    return {key, value};
  }
};

struct CountryTableTraits {
  static constexpr const char* kFileName = "WINCTY.TXT";
  static constexpr int kCapacity = 350;
  static constexpr const char* kLinesIgnoredText =
      "WINCTY.TXT holds more than 350 lines; lines after line 350 are ignored.";
  // The longitude takes whatever the fields before it leave.
  static constexpr std::size_t kLastFieldWidth = 8;

  static Result<TableLoad> Load(const std::filesystem::path& folder = {}) {
    return LoadCountryTable(folder);
  }
  static Result<TableLoad> LoadFromBytes(std::string_view bytes) {
    return LoadCountryTableFromBytes(bytes);
  }
  static void Release() { ReleaseCountryTable(); }
  static const CountryTable& Table() { return TheCountryTable(); }
  static std::string Find(std::string_view key) { return LookupCountry(key).longitudeText.str(); }
  static std::vector<std::string> Row(int row) {
    const CountryEntry& entry = TheCountryTable().rows[row];
    return {entry.countryKey.str(), entry.cqZone.str(), entry.countryName.str(),
            entry.latitudeText.str(), entry.longitudeText.str()};
  }
  static std::vector<std::string> Fields(const std::string& key, const std::string& value) {
    return {key, "", "", "", value};
  }
};

class TableNames {
 public:
  template <typename Traits>
  static std::string GetName(int /*index*/) {
    return std::is_same_v<Traits, PrefixTableTraits> ? "PrefixTable" : "CountryTable";
  }
};

using Tables = ::testing::Types<PrefixTableTraits, CountryTableTraits>;

template <typename Traits>
class ReferenceTableTest : public TableTest {
 protected:
  void TearDown() override {
    Traits::Release();
    TableTest::TearDown();
  }

  void Load(std::string_view bytes) {
    folder.Write(Traits::kFileName, bytes);
    Show(Traits::Load());
  }

  // Tells the user of `load` as the programs do, and keeps whether it succeeded and its status.
  void Show(const Result<TableLoad>& load) {
    ShowTableLoad(load);
    loaded = load.ok();
    status = load.ok() ? 0 : load.error().status;
  }

  bool loaded = false;
  int status = 0;

  void ExpectCannotLoadReported() const {
    EXPECT_FALSE(loaded);
    EXPECT_EQ(status, 2) << "the exit status of a table that cannot be loaded";
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, std::string("Cannot load ") + Traits::kFileName);
    EXPECT_EQ(reporter.messages[0].caption, "Bazvik Error");
    EXPECT_EQ(reporter.messages[0].icon, MessageIcon::kStop);
  }
};

TYPED_TEST_SUITE(ReferenceTableTest, Tables, TableNames);

TYPED_TEST(ReferenceTableTest, LookupWithoutRowsFindsNothing) {
  EXPECT_EQ(TypeParam::Find(""), "");  // never loaded
  EXPECT_EQ(TypeParam::Find("A"), "");

  this->Load("");  // an empty file is no error
  EXPECT_EQ(TypeParam::Table().rowCount, 0);
  EXPECT_TRUE(this->loaded);
  EXPECT_TRUE(this->reporter.messages.empty());
  EXPECT_EQ(TypeParam::Find(""), "");

  this->Load(",ANY");  // a row with the empty key
  EXPECT_EQ(TypeParam::Find(""), "ANY");
  TypeParam::Release();
  EXPECT_EQ(TypeParam::Table().rowCount, 0);
  EXPECT_EQ(TypeParam::Table().rows, nullptr);
  EXPECT_EQ(TypeParam::Find(""), "");
  TypeParam::Release();  // a second release is harmless
}

TYPED_TEST(ReferenceTableTest, LoadingAgainReplacesTheRows) {
  this->Load("A,1\r\nB,2\r\nC,3\r\n");
  ASSERT_EQ(TypeParam::Table().rowCount, 3);
  this->Load("D,4\r\n");
  ASSERT_EQ(TypeParam::Table().rowCount, 1);
  EXPECT_EQ(TypeParam::Find("D"), "4");
  EXPECT_EQ(TypeParam::Find("A"), "");
}

TYPED_TEST(ReferenceTableTest, LongLineUsesItsFirst255Characters) {
  // The comma stands beyond character 255, so the whole row is its last field.
  this->Load(std::string(260, 'A') + ",KEY\r\nB,BB\r\n");
  ASSERT_EQ(TypeParam::Table().rowCount, 2);
  EXPECT_EQ(TypeParam::Row(0), TypeParam::Fields("", std::string(TypeParam::kLastFieldWidth, 'A')));
  EXPECT_EQ(TypeParam::Row(1), TypeParam::Fields("B", "BB"));
  EXPECT_EQ(TypeParam::Find("B"), "BB");
}

TYPED_TEST(ReferenceTableTest, ANamedFolderIsReadWhateverTheCurrentFolderHolds) {
  this->folder.Write(TypeParam::kFileName, "A,CURRENT\r\n");
  const ScratchFolder named;
  named.Write(TypeParam::kFileName, "A,NAMED\r\nB,2\r\n");
  const std::filesystem::path current = std::filesystem::current_path();
  this->Show(TypeParam::Load(named.path()));
  EXPECT_EQ(TypeParam::Table().rowCount, 2);
  EXPECT_EQ(TypeParam::Find("A"), "NAMED");
  EXPECT_EQ(std::filesystem::current_path(), current) << "the current folder stays";
  EXPECT_TRUE(this->reporter.messages.empty());

  // A named folder without the file is a file that cannot be loaded, even when the current
  // folder has one.
  const ScratchFolder empty;
  this->Show(TypeParam::Load(empty.path()));
  this->ExpectCannotLoadReported();
  EXPECT_FALSE(this->loaded);
  EXPECT_EQ(TypeParam::Find("A"), "");
}

TYPED_TEST(ReferenceTableTest, MissingFileIsReportedOnce) {
  this->Show(TypeParam::Load());
  this->ExpectCannotLoadReported();
  EXPECT_FALSE(this->loaded);
  EXPECT_EQ(TypeParam::Table().rowCount, 0);
  EXPECT_EQ(TypeParam::Find(""), "");
}

TYPED_TEST(ReferenceTableTest, UnreadableFileIsReportedOnce) {
  // Opens (on Windows: does not open), but never reads as a file.
  ASSERT_TRUE(std::filesystem::create_directory(TypeParam::kFileName));
  this->Show(TypeParam::Load());
  this->ExpectCannotLoadReported();
  EXPECT_FALSE(this->loaded);
  EXPECT_EQ(TypeParam::Table().rowCount, 0);
}

TYPED_TEST(ReferenceTableTest, ReadFailingPartWayKeepsTheRowsReadBefore) {
  {
    // "AA,1\r\nBB": the second line is cut short.
    const ScopedOverride limit(TheReferenceFileSlots(), {8, false});
    this->Load("AA,1\r\nBB,2\r\nCC,3\r\n");
  }
  this->ExpectCannotLoadReported();
  EXPECT_FALSE(this->loaded);
  ASSERT_EQ(TypeParam::Table().rowCount, 1);
  EXPECT_EQ(TypeParam::Find("AA"), "1");
}

TYPED_TEST(ReferenceTableTest, FailingCloseIsReportedAndTheRowsStay) {
  {
    const ScopedOverride closeFails(TheReferenceFileSlots(), {std::nullopt, true});
    this->Load("AA,1\r\nBB,2\r\n");
  }
  this->ExpectCannotLoadReported();
  EXPECT_FALSE(this->loaded);
  EXPECT_EQ(TypeParam::Table().rowCount, 2);
  EXPECT_EQ(TypeParam::Find("BB"), "2");
}

TYPED_TEST(ReferenceTableTest, FileOfExactlyCapacityLinesLoadsQuietly) {
  const std::string last = std::to_string(TypeParam::kCapacity);
  const std::string full = NumberedLines(TypeParam::kCapacity, "K");
  const std::string withoutFinalLineEnd = full.substr(0, full.size() - 2);
  for (const std::string& bytes : {full, withoutFinalLineEnd}) {
    SCOPED_TRACE(bytes.size());
    this->Load(bytes);
    EXPECT_EQ(TypeParam::Table().rowCount, TypeParam::kCapacity);
    EXPECT_TRUE(this->loaded);
    EXPECT_EQ(TypeParam::Row(TypeParam::kCapacity - 1), TypeParam::Fields("K" + last, last));
    EXPECT_EQ(TypeParam::Find("K1"), "1");
    EXPECT_EQ(TypeParam::Find("K" + last), last);
  }
  EXPECT_TRUE(this->reporter.messages.empty());
}

TYPED_TEST(ReferenceTableTest, LinesBeyondCapacityAreIgnoredWithAWarning) {
  const std::string last = std::to_string(TypeParam::kCapacity);
  const std::string full = NumberedLines(TypeParam::kCapacity, "K");
  const std::string tails[] = {"Q,EXTRA\r\n", "Q,EXTRA", "\r\n" /* one more, empty row */};
  for (const std::string& tail : tails) {
    SCOPED_TRACE(tail);
    this->reporter.messages.clear();
    this->Load(full + tail);
    EXPECT_EQ(TypeParam::Table().rowCount, TypeParam::kCapacity);
    EXPECT_TRUE(this->loaded);
    EXPECT_EQ(TypeParam::Find("Q"), "");
    EXPECT_EQ(TypeParam::Find("K" + last), last);
    ASSERT_EQ(this->reporter.messages.size(), 1u);
    EXPECT_EQ(this->reporter.messages[0].text, TypeParam::kLinesIgnoredText);
    EXPECT_EQ(this->reporter.messages[0].caption, "Bazvik Error");
    EXPECT_EQ(this->reporter.messages[0].icon, MessageIcon::kWarning);
  }
}

TYPED_TEST(ReferenceTableTest, FailedLoadBeyondCapacityShowsOnlyTheFailure) {
  {
    const ScopedOverride closeFails(TheReferenceFileSlots(), {std::nullopt, true});
    this->Load(NumberedLines(TypeParam::kCapacity + 1, "K"));
  }
  this->ExpectCannotLoadReported();
  EXPECT_EQ(TypeParam::Table().rowCount, TypeParam::kCapacity);
}

TYPED_TEST(ReferenceTableTest, StorageFailureStopsWithRuntimeError203) {
  for (const bool fromBytes : {false, true}) {
    SCOPED_TRACE(fromBytes ? "from bytes" : "from the file");
    this->reporter.fatalStops.clear();
    this->Load("A,1\r\n");
    {
      const ScopedOverride storageFails(TheTableStorageSlots(), {true});
      // The recording reporter's fatal stop returns.
      this->Show(fromBytes ? TypeParam::LoadFromBytes("A,1\r\n") : TypeParam::Load());
    }
    EXPECT_EQ(this->reporter.fatalStops, std::vector<int>{203});
    EXPECT_TRUE(this->reporter.messages.empty());
    EXPECT_EQ(TypeParam::Table().rowCount, 0);
    EXPECT_EQ(TypeParam::Table().rows, nullptr);
    EXPECT_FALSE(this->loaded);
    EXPECT_EQ(this->status, 203);
    EXPECT_EQ(TypeParam::Find("A"), "");
    TypeParam::Release();
  }
}

// Everything a load leaves that a user or a caller could see, one line each: the row count and
// the failure flag, every row's fields with what Find gives for its key, and the messages.
template <typename Traits>
std::vector<std::string> Outcome(bool loaded, RecordingReporter& reporter) {
  std::vector<std::string> outcome = {"rows " + std::to_string(Traits::Table().rowCount),
                                      loaded ? "loaded" : "failed"};
  for (int row = 0; row < Traits::Table().rowCount; ++row) {
    const std::vector<std::string> fields = Traits::Row(row);
    std::string line;
    for (const std::string& field : fields) line += field + "|";
    outcome.push_back(line + " finds " + Traits::Find(fields[0]));
  }
  for (const RecordedMessage& message : reporter.messages) {
    outcome.push_back(message.text + " | " + message.caption + " | " +
                      std::to_string(static_cast<int>(message.icon)));
  }
  reporter.messages.clear();
  return outcome;
}

TYPED_TEST(ReferenceTableTest, BytesInMemoryLoadAsTheFileDoes) {
  const std::string inputs[] = {
      "",
      "A,1\r\nB,2\r\n",
      "A,1\r\nB,2",              // no final line end
      "A,1\r\n\r\nB,2\r\n\r\n",  // empty lines are rows
      "A,1\nB,2\r\n",            // a lone line feed is an ordinary character
      "A,1\r\rB,2\r\n",          // a second carriage return ends nothing more
      "A,1\r\nB,2\x1A"
      "C,3\r\n",                            // the data end at a Ctrl-Z
      std::string(300, 'x') + ",1\r\nB,2",  // a line longer than 255 characters
      NumberedLines(TypeParam::kCapacity, "K"),
      NumberedLines(TypeParam::kCapacity + 1, "K"),  // with the warning
  };
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input.substr(0, 40));
    this->Load(input);
    const std::vector<std::string> fromFile = Outcome<TypeParam>(this->loaded, this->reporter);
    // The file now says something else: the bytes alone count.
    this->folder.Write(TypeParam::kFileName, "Z,9\r\n");
    this->Show(TypeParam::LoadFromBytes(input));
    EXPECT_EQ(Outcome<TypeParam>(this->loaded, this->reporter), fromFile);
  }
}

template <typename Traits>
class ReferenceTableDeathTest : public ::testing::Test {};

TYPED_TEST_SUITE(ReferenceTableDeathTest, Tables, TableNames);

TYPED_TEST(ReferenceTableDeathTest, StorageFailureEndsTheProgramWithoutAnInstalledReporter) {
  CurrentScratchFolder folder;
  folder.Write(TypeParam::kFileName, "A,1\r\n");
  EXPECT_EXIT(
      {
        TheTableStorageSlots().obtainFails = true;
        ShowTableLoad(TypeParam::Load());
      },
      ::testing::ExitedWithCode(203), "Runtime error 203 at 0000:0000\\.");
}

TYPED_TEST(ReferenceTableDeathTest, FailureGoesToStandardErrorWithoutAnInstalledReporter) {
  CurrentScratchFolder folder;
  EXPECT_EXIT(
      {
        const Result<TableLoad> load = TypeParam::Load();
        ShowTableLoad(load);
        std::exit(load.ok() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0),
      std::string("Bazvik Error: Cannot load ") + TypeParam::kFileName);
}

}  // namespace
