// SPDX-License-Identifier: MIT
// The reporter in force and the fallback that serves when the application installs none: plain
// lines on standard error, and the run-time error stop as a process exit.
#include "core/reporter.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bazvik {

namespace {

class StandardErrorReporter final : public Reporter {
 public:
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon /*icon*/) override {
    const std::string line = std::string(caption) + ": " + std::string(text) + "\n";
    std::fputs(line.c_str(), stderr);
  }

  // The place of the stop cannot be named here, so both groups read zero.
  [[noreturn]] void FatalStop(int runtimeErrorNumber) override {
    std::fprintf(stderr, "Runtime error %03d at 0000:0000.\n", runtimeErrorNumber);
    std::fflush(stderr);
    std::exit(runtimeErrorNumber);
  }
};

StandardErrorReporter standardErrorReporter;
Reporter* installedReporter = nullptr;

}  // namespace

Reporter& CurrentReporter() {
  return installedReporter != nullptr ? *installedReporter : standardErrorReporter;
}

Reporter* SetReporter(Reporter* reporter) {
  Reporter* const previous = installedReporter;
  installedReporter = reporter;
  return previous;
}

}  // namespace bazvik
