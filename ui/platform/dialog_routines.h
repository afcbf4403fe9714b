// SPDX-License-Identifier: MIT
// The three routed routines of the window class library: modeless dialog creation, modal dialog
// execution and the message box. The library calls them through replaceable slots; start-up
// routes the slots to the custom-control library's versions before any window exists, and tests
// route them to recorders. The platform's own versions stay reachable for the reference tables'
// plain load messages.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/platform/platform_state.h"

class QFontMetrics;
class QMessageBox;
class QString;

namespace bazvik::platform {

// The platform's own routines (plain dialogs, plain message box). Tests may replace them.
DialogRoutines& PlatformRoutines();
// The slots the window class library calls; they start out as the platform's own.
DialogRoutines& LibraryRoutines();

// The platform's plain message box, through PlatformRoutines().
int PlatformMessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                       std::uint32_t style);
// The library's message box, through LibraryRoutines().
int MessageBox(QWidget* owner, std::string_view text, std::string_view caption,
               std::uint32_t style);

// How many modal runs (PlainDialogBox) have `parent` as their parent window right now.
int ModalRunsOver(const QWidget* parent);

// The platform's own implementations, which the custom-control versions build on.
Result<QWidget*> PlainCreateDialog(const std::string& templateName, QWidget* parent,
                                   WindowObject* object);
int PlainDialogBox(const std::string& templateName, QWidget* parent, WindowObject* object);
int PlainMessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                    std::uint32_t style);

// `text` with every word (a run without blanks) wider than 50 average characters of `metrics`,
// or than a third of the primary screen, cut short in its middle with an ellipsis; blanks and
// line ends kept.
QString ElideLongWords(const QString& text, const QFontMetrics& metrics);

// Runs a QMessageBox with `text` (plain text, long words cut short by ElideLongWords) under
// `caption`, the icon that `style` names and one OK button; `dress` may give it a look of its
// own before it shows. The box is made wide enough for its caption, so that no window manager
// cuts the caption short. Gives IDOK.
int RunMessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                  std::uint32_t style, const std::function<void(QMessageBox& box)>& dress);

// Gives `box` room for its caption in the title bar, with the title bar's buttons beside it.
void KeepCaptionWhole(QMessageBox& box);

}  // namespace bazvik::platform
