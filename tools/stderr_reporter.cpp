// SPDX-License-Identifier: MIT
#include "tools/stderr_reporter.h"

#include <cstdio>
#include <cstdlib>

namespace bazvik {

// Only the text is written; the caption and icon are ignored. The precision argument prints
// exactly text.size() characters, so the view needs no terminating null.
void StderrReporter::ShowMessage(std::string_view text, std::string_view, MessageIcon) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

void StderrReporter::FatalStop(int runtimeErrorNumber) {
  // Pending standard output is flushed first, so it appears before the runtime error line.
  std::fflush(stdout);
  std::fprintf(stderr, "Runtime error %03d at 0000:0000.\n", runtimeErrorNumber);
  std::exit(runtimeErrorNumber);
}

}  // namespace bazvik
