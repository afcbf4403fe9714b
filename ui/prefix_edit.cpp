// SPDX-License-Identifier: MIT
#include "ui/prefix_edit.h"

#include <QEvent>

#include "ui/help_topics.h"
#include "ui/platform/edit_control.h"
#include "ui/platform/window_functions.h"

namespace bazvik {

using namespace platform;  // NOLINT(google-build-using-namespace): the window code speaks its terms

PrefixEdit::PrefixEdit(Dialog* parent) : Edit(parent, kPrefixFieldId, kPrefixTextLength) {}

void PrefixEdit::DefWndProc(Message& message) {
  if (message.number == WM_KEYDOWN && message.wParam == VK_F1) {
    // The field is the requester; the key is used up here, so it neither reaches the control's
    // standard handling nor travels on to the dialog.
    WinHelp(Widget(), kHelpFileName, HELP_KEY, kHelpIndexKeyword);
    if (message.event != nullptr) message.event->accept();
    return;
  }
  Edit::DefWndProc(message);
}

}  // namespace bazvik
