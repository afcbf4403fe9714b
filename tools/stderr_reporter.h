// SPDX-License-Identifier: MIT
// How bazvik-cli tells the user what the core reports: each message on a line of its own on
// standard error, exactly as the window program words it; the fatal stop ends the process.
#pragma once

#include "core/reporter.h"

namespace bazvik {

class StderrReporter : public Reporter {
 public:
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
  [[noreturn]] void FatalStop(int runtimeErrorNumber) override;
};

}  // namespace bazvik
