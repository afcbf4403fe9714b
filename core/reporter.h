// SPDX-License-Identifier: MIT
// The application-supplied way for core to tell the user something. Core shows nothing and
// never exits by itself: the window program answers with message boxes, the command-line tool
// with lines on standard error, tests with a recorder.
#pragma once

#include <string>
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

// "Runtime error 203 at 0000:0000.", the words of the run-time error stop, without a line end:
// the place of the stop cannot be named, so both groups read zero.
std::string RuntimeErrorText(int runtimeErrorNumber);

// Messages as lines on standard error, and the run-time error stop as its line there followed by
// the end of the process with the error number as exit status. Whatever the program wrote to
// standard output before the stop comes out before the stop's line. The core's fallback names
// the caption before each message ("Bazvik Error: Cannot load ..."); bazvik-cli, whose every
// line on standard error is an error, prints the message alone, as the window's box words it.
class StandardErrorReporter final : public Reporter {
 public:
  enum class Caption : bool { kLeftOut, kShown };
  explicit StandardErrorReporter(Caption caption) : caption_(caption) {}

  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
  [[noreturn]] void FatalStop(int runtimeErrorNumber) override;

 private:
  Caption caption_;
};

// The reporter in force; without one installed, messages go to standard error and the fatal
// stop ends the process with the error number as exit status.
Reporter& CurrentReporter();

// Installs `reporter` (not owned; nullptr restores the default) and returns the previous one.
Reporter* SetReporter(Reporter* reporter);

}  // namespace bazvik
