// Helpers shared by the reference-table tests: a scratch folder that becomes the current folder
// (the reference files are opened by bare name), fixture files written as byte strings, and a
// reporter that records what the user would have been told.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/reporter.h"

struct RecordedMessage {
  std::string text;
  std::string caption;
  MessageIcon icon;
};

class RecordingReporter final : public Reporter {
 public:
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override {
    messages.push_back({std::string(text), std::string(caption), icon});
  }
  void FatalStop(int runtimeErrorNumber) override { fatalStops.push_back(runtimeErrorNumber); }

  std::vector<RecordedMessage> messages;
  std::vector<int> fatalStops;
};

// A fresh folder under the system's temporary folder, current while the object lives. The old
// current folder comes back and the scratch folder goes away at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bazvik-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a scratch folder";
    path_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScratchFolder() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Writes `bytes` exactly as given, no line-end translation.
  void Write(const std::string& name, std::string_view bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Base fixture: a scratch folder and a recording reporter for every test, both undone after it.
class TableTest : public ::testing::Test {
 protected:
  void SetUp() override { previousReporter_ = SetReporter(&reporter); }
  void TearDown() override { SetReporter(previousReporter_); }

  ScratchFolder folder;
  RecordingReporter reporter;

 private:
  Reporter* previousReporter_ = nullptr;
};

// `count` lines "<stem><n>,<n>" with n from 1, each ended by CR LF.
inline std::string NumberedLines(int count, std::string_view stem) {
  std::string text;
  for (int n = 1; n <= count; ++n) {
    text += std::string(stem) + std::to_string(n) + "," + std::to_string(n) + "\r\n";
  }
  return text;
}
