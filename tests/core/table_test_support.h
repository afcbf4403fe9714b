// SPDX-License-Identifier: MIT
// Helpers shared by the reference-table tests: a fixture with a scratch folder that is the current
// folder (the reference files are opened by bare name) and a reporter that records what the user
// would have been told, and fixture lines written as byte strings.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/recording_reporter.h"
#include "tests/support/scratch_folder.h"

namespace bazvik {

// Base fixture: a current scratch folder and a recording reporter for every test, both undone
// after it.
class TableTest : public ::testing::Test {
 protected:
  CurrentScratchFolder folder;
  RecordingReporter reporter;

 private:
  ScopedReporter reporting_{reporter};
};

// `count` lines "<stem><n>,<n>" with n from 1, each ended by CR LF.
inline std::string NumberedLines(int count, std::string_view stem) {
  std::string text;
  for (int n = 1; n <= count; ++n) {
    text += std::string(stem) + std::to_string(n) + "," + std::to_string(n) + "\r\n";
  }
  return text;
}

}  // namespace bazvik
