// SPDX-License-Identifier: MIT
// What loading a reference table (TOLMAR.TXT, WINCTY.TXT) gives, and the one way of telling the
// user about it. The window program's start, bazvik-cli lookup and check-cty load both tables and
// show each load's outcome through the reporter in force.
#pragma once

#include <optional>
#include <string_view>

#include "core/result.h"

namespace bazvik {

// A table that loaded. When its file held more lines than the table has rows, the first lines
// were kept and `warning` is what the user is told of the rest.
struct TableLoad {
  std::optional<std::string_view> warning;
};

// Tells the user what a load met, through the reporter in force and with the caption
// kErrorCaption: a failure's message with the stop icon, a warning with the warning icon; nothing
// for a load that read every line, nor for one ended by the run-time error stop of exhausted
// memory (status kOutOfMemoryRuntimeError), which has spoken already.
void ShowTableLoad(const Result<TableLoad>& load);

}  // namespace bazvik
