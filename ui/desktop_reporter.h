// SPDX-License-Identifier: MIT
// The window program's reporter: the reference tables' load messages in the platform's plain
// message box, and the run-time error stop as a stop-icon box followed by the end of the program
// with the error number as exit status. Installed by the main sequence before the tables load.
#pragma once

#include "core/reporter.h"

namespace bazvik {

// Caption of the run-time error stop's box.
inline constexpr const char* kRuntimeErrorCaption = "Bazvik";

class DesktopReporter final : public Reporter {
 public:
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
  [[noreturn]] void FatalStop(int runtimeErrorNumber) override;
};

}  // namespace bazvik
