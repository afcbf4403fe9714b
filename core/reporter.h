// SPDX-License-Identifier: MIT
// The application-supplied way for core to tell the user something. Core shows nothing and
// never exits by itself: the window program answers with message boxes, the command-line tool
// with lines on standard error, tests with a recorder.
#pragma once

#include <string_view>

namespace bazvik {

enum class MessageIcon { kStop, kWarning };

class Reporter {
 public:
  virtual ~Reporter() = default;

  // A message for the user: text, caption, icon, one OK button. Returns when dismissed.
  virtual void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) = 0;

  // The run-time error stop ("Runtime error 203 at 0000:0000.", exit status 203 for exhausted
  // memory). The application's version does not return; a test's may, and callers then carry on
  // as if the step that failed had produced nothing.
  virtual void FatalStop(int runtimeErrorNumber) = 0;
};

// Caption of every error and warning that the reference tables report.
inline constexpr std::string_view kErrorCaption = "Bazvik Error";

// Runtime error number of the stop for exhausted memory, also the program's exit status then.
inline constexpr int kOutOfMemoryRuntimeError = 203;

// The reporter in force; without one installed, messages go to standard error and the fatal
// stop ends the process with the error number as exit status.
Reporter& CurrentReporter();

// Installs `reporter` (not owned; nullptr restores the default) and returns the previous one.
Reporter* SetReporter(Reporter* reporter);

}  // namespace bazvik
