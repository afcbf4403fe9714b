// SPDX-License-Identifier: MIT
#include "ui/prefix_edit.h"

#include <QEvent>
#include <QWidget>

#include "ui/help_topics.h"
#include "ui/platform/edit_control.h"
#include "ui/platform/window_functions.h"

namespace bazvik {

using namespace platform;  // NOLINT(google-build-using-namespace): the window code speaks its terms

namespace {

constexpr std::uint32_t kVirtualKeyF2 = VK_F1 + 1;

}  // namespace

PrefixEdit::PrefixEdit(Dialog* parent, std::uint32_t f2Command)
    : Edit(parent, kPrefixFieldId, kPrefixTextLength), f2Command_(f2Command) {}

void PrefixEdit::DefWndProc(Message& message) {
  if (message.number == WM_KEYDOWN && message.wParam == VK_F1) {
    // The field is the requester; the key is used up here, so it neither reaches the control's
    // standard handling nor travels on to the dialog.
    WinHelp(Widget(), kHelpFileName, HELP_KEY, kHelpIndexKeyword);
    if (message.event != nullptr) message.event->accept();
    return;
  }
  if (message.number == WM_KEYDOWN && message.wParam == kVirtualKeyF2) {
    SendMessage(Widget()->window(), WM_SYSCOMMAND, f2Command_);
    if (message.event != nullptr) message.event->accept();
    return;
  }
  Edit::DefWndProc(message);
}

}  // namespace bazvik
