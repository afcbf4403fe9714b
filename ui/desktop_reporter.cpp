// SPDX-License-Identifier: MIT
#include "ui/desktop_reporter.h"

#include <cstdlib>

#include "ui/platform/dialog_routines.h"
#include "ui/platform/platform_constants.h"

namespace bazvik {

using namespace platform;  // NOLINT(google-build-using-namespace): the window code speaks its terms

void DesktopReporter::ShowMessage(std::string_view text, std::string_view caption,
                                  MessageIcon icon) {
  // With no owner window; kStop gets the stop icon, and every other icon the exclamation mark.
  PlatformMessageBox(nullptr, text, caption,
                     MB_OK | (icon == MessageIcon::kStop ? MB_ICONSTOP : MB_ICONEXCLAMATION));
}

void DesktopReporter::FatalStop(int runtimeErrorNumber) {
  // Stop box with the error's text, then the process ends with the error number as its exit
  // status; std::exit still runs static destructors and atexit handlers.
  PlatformMessageBox(nullptr, RuntimeErrorText(runtimeErrorNumber), kRuntimeErrorCaption,
                     MB_OK | MB_ICONSTOP);
  std::exit(runtimeErrorNumber);
}

}  // namespace bazvik
