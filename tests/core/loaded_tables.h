// Reference tables loaded from files that a test writes: the two files go into a fresh temporary
// folder, which is the current folder while the tables load, and the tables are released again
// when the object goes. Load messages are recorded instead of shown.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/country_table.h"
#include "core/prefix_table.h"
#include "core/reporter.h"

class RecordingReporter : public Reporter {
 public:
  void ShowMessage(std::string_view text, std::string_view, MessageIcon) override {
    messages.emplace_back(text);
  }
  void FatalStop(int runtimeErrorNumber) override { fatalStops.push_back(runtimeErrorNumber); }

  std::vector<std::string> messages;
  std::vector<int> fatalStops;
};

class LoadedTables {
 public:
  LoadedTables(const std::string& countryFile, const std::string& prefixFile) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bazvik-tables-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "no temporary folder";
      return;
    }
    folder_ = pattern;
    std::ofstream(folder_ / std::string(kCountryFileName), std::ios::binary) << countryFile;
    std::ofstream(folder_ / std::string(kPrefixFileName), std::ios::binary) << prefixFile;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    Reporter* before = SetReporter(&reporter_);
    LoadCountryTable();
    LoadPrefixTable();
    SetReporter(before);
    std::filesystem::current_path(previous);
    EXPECT_TRUE(reporter_.messages.empty()) << reporter_.messages.front();
  }

  ~LoadedTables() {
    ReleasePrefixTable();
    ReleaseCountryTable();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  LoadedTables(const LoadedTables&) = delete;
  LoadedTables& operator=(const LoadedTables&) = delete;

 private:
  std::filesystem::path folder_;
  RecordingReporter reporter_;
};
