// SPDX-License-Identifier: MIT
// A reporter for tests: records what the user would have been told, and the fatal stops, instead
// of showing or doing them. Installed for a while with ScopedReporter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/reporter.h"

namespace bazvik {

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

  // The texts of the messages, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const RecordedMessage& message : messages) texts.push_back(message.text);
    return texts;
  }

  std::vector<RecordedMessage> messages;
  std::vector<int> fatalStops;
};

// `reporter` takes the reports while the object lives; the previous reporter comes back after.
class ScopedReporter {
 public:
  explicit ScopedReporter(Reporter& reporter) : previous_(SetReporter(&reporter)) {}
  ~ScopedReporter() { SetReporter(previous_); }
  ScopedReporter(const ScopedReporter&) = delete;
  ScopedReporter& operator=(const ScopedReporter&) = delete;

 private:
  Reporter* previous_;
};

}  // namespace bazvik
