// SPDX-License-Identifier: MIT
// Help for the plain windows, served by the windowing layer's help request (WinHelp with
// HELP_KEY), so that they see the same viewer and the same file as the classic dialogs.
#include "ui/help_request.h"

#include "ui/help_topics.h"
#include "ui/platform/platform_constants.h"
#include "ui/platform/window_functions.h"

namespace bazvik {

void RequestHelp(QWidget* requester, const char* keyword) {
  platform::WinHelp(requester, kHelpFileName, platform::HELP_KEY, keyword);
}

}  // namespace bazvik
