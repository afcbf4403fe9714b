// WinHelp: requests to the help viewer (open the help file at a keyword, quit). The requests go
// through a replaceable slot that the help viewer fills in and tests record; until then they are
// accepted and do nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

class QWidget;

using HelpRoutine = std::function<bool(QWidget* requester, std::string_view helpFile,
                                       std::uint32_t command, std::string_view data)>;

// The slot; empty means no viewer.
HelpRoutine& HelpViewerSlot();

// `command` is HELP_KEY (data: the keyword) or HELP_QUIT (data empty). The result tells whether
// the viewer took the request; callers are free to ignore it.
bool WinHelp(QWidget* requester, std::string_view helpFile, std::uint32_t command,
             std::string_view data);
