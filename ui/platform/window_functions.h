// SPDX-License-Identifier: MIT
// The windowing platform's free functions, as window code calls them: messages to windows and
// controls, timers, the system menu, class words, help requests, enabling and the end of the
// message loop.
// Light on purpose: window code that only sends a message needs no Qt header for it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/platform/platform_constants.h"

class QIcon;
class QWidget;

namespace bazvik::platform {
class SystemMenu;

// Sends a message to the dialog window `window` (any other widget: dropped); gives its result.
// `text` is the text of WM_SETTEXT (Latin-1 bytes).
std::intptr_t SendMessage(QWidget* window, MessageNumber number, std::uintptr_t wParam = 0,
                          std::string_view text = {});
// The control `id` of dialog window `dialog`, nullptr when there is none.
QWidget* GetDlgItem(QWidget* dialog, int id);
// A message to control `id` of `dialog`: WM_SETTEXT sets its text to `text` (Latin-1 bytes).
// Gives 1 when done, 0 when there is no such control or the message is not known.
std::intptr_t SendDlgItemMessage(QWidget* dialog, int id, MessageNumber number,
                                 std::uintptr_t wParam, std::string_view text);
// Sets a control's text as WM_SETTEXT does (Latin-1 bytes), keeping its kind's rules: a label
// shows ampersands as its style says.
void SetControlText(QWidget* control, std::string_view text);
// The control's text as Latin-1 bytes.
std::string ControlText(const QWidget* control);

// Gives control `id` of `dialog` the name that assistive technology (a screen reader) reads for
// it, `name` in Latin-1 bytes: for a field without a label, which would otherwise have none (the
// dialog window names every labelled field after its label). False when there is no such control.
bool SetDlgItemName(QWidget* dialog, int id, std::string_view name);

// Enables or disables a window with everything in it.
void EnableWindow(QWidget* window, bool enable);
// Ends the program's message loop as soon as control returns to it.
void PostQuitMessage(int exitCode);

// Starts (or restarts) timer `id` of `window` with a period of `periodMs` milliseconds; its ticks
// arrive as WM_TIMER with the timer's identifier. Gives `id`, or 0 when the timer cannot be
// started (no window, a period of 0 or less).
int SetTimer(QWidget* window, int id, int periodMs);
// Stops timer `id` of `window`. False when there was no such timer.
bool KillTimer(QWidget* window, int id);

// The window's system menu (the modifiable copy), nullptr when `window` is no dialog window.
// With `revert` the standard items come back.
SystemMenu* GetSystemMenu(QWidget* window, bool revert);
// Replaces the item at `position` (with MF_BYPOSITION, counted from 0 at the top) or the item
// with identifier `position` (MF_BYCOMMAND) by a new item. False when there is no such item.
bool ModifyMenu(SystemMenu* menu, std::uint32_t position, std::uint32_t flags, std::uint32_t newId,
                std::string_view text);
// Adds an item at the end. False without a menu.
bool AppendMenu(SystemMenu* menu, std::uint32_t flags, std::uint32_t newId, std::string_view text);

// With GCW_HICON, makes `icon` the icon of the class of dialog window `window` (SetClassIcon
// for the class the window was made with). False for any other index or window.
bool SetClassWord(QWidget* window, int index, const QIcon& icon);

// A request to the help viewer: `command` is HELP_KEY (data: the keyword) or HELP_QUIT (data
// empty). It goes to the platform state's helpViewer slot, which the help viewer fills in and
// tests record; without a viewer the request is accepted and does nothing. The result tells
// whether the viewer took the request; callers are free to ignore it.
bool WinHelp(QWidget* requester, std::string_view helpFile, std::uint32_t command,
             std::string_view data);

}  // namespace bazvik::platform
