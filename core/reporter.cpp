// SPDX-License-Identifier: MIT
// The reporter in force, the words of the run-time error stop, and the reporter on standard
// error that serves as the fallback when the application installs none.
#include "core/reporter.h"

#include <cstdio>
#include <cstdlib>

namespace bazvik {

namespace {

StandardErrorReporter standardErrorReporter(StandardErrorReporter::Caption::kShown);
Reporter* installedReporter = nullptr;

}  // namespace

std::string RuntimeErrorText(int runtimeErrorNumber) {
  char text[48];
  std::snprintf(text, sizeof text, "Runtime error %03d at 0000:0000.", runtimeErrorNumber);
  return text;
}

void StandardErrorReporter::ShowMessage(std::string_view text, std::string_view caption,
                                        MessageIcon /*icon*/) {
  std::string line;
  if (caption_ == Caption::kShown) (line += caption) += ": ";
  (line += text) += '\n';
  std::fputs(line.c_str(), stderr);
}

void StandardErrorReporter::FatalStop(int runtimeErrorNumber) {
  std::fflush(stdout);
  const std::string line = RuntimeErrorText(runtimeErrorNumber) + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  std::exit(runtimeErrorNumber);
}

Reporter& CurrentReporter() {
  return installedReporter != nullptr ? *installedReporter : standardErrorReporter;
}

Reporter* SetReporter(Reporter* reporter) {
  Reporter* const previous = installedReporter;
  installedReporter = reporter;
  return previous;
}

}  // namespace bazvik
