// SPDX-License-Identifier: MIT
// Reference tables loaded from files that a test writes: the two files go into a fresh temporary
// folder, which is the current folder while the tables load, and the tables are released again
// when the object goes. Load messages are recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/country_table.h"
#include "core/prefix_table.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/scratch_folder.h"

namespace bazvik {

class LoadedTables {
 public:
  LoadedTables(const std::string& countryFile, const std::string& prefixFile) {
    folder_.Write(std::string(kCountryFileName), countryFile);
    folder_.Write(std::string(kPrefixFileName), prefixFile);
    const ScopedCurrentFolder current(folder_.path());
    const ScopedReporter reporting(reporter_);
    ShowTableLoad(LoadCountryTable());
    ShowTableLoad(LoadPrefixTable());
    EXPECT_TRUE(reporter_.messages.empty()) << reporter_.messages.front().text;
  }

  ~LoadedTables() {
    ReleasePrefixTable();
    ReleaseCountryTable();
  }

  LoadedTables(const LoadedTables&) = delete;
  LoadedTables& operator=(const LoadedTables&) = delete;

 private:
  ScratchFolder folder_;
  RecordingReporter reporter_;
};

}  // namespace bazvik
