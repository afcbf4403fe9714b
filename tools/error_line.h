// SPDX-License-Identifier: MIT
// The one-line messages of bazvik-cli's commands on standard error: a failure as
// "bazvik-cli COMMAND: MESSAGE", a bad command line as "bazvik-cli COMMAND: REASON (try --help)",
// output that cannot be written as "bazvik-cli COMMAND: cannot write the output: REASON". Every
// command writes its errors through these.
#pragma once

#include <string_view>

namespace bazvik {

// Prints "bazvik-cli COMMAND: MESSAGE" as one line to standard error.
void CommandError(std::string_view command, std::string_view message);

// Prints "bazvik-cli COMMAND: REASON (try --help)" as one line to standard error; returns 64.
int UsageError(std::string_view command, std::string_view reason);

// Prints "bazvik-cli COMMAND: cannot write the output: REASON", REASON the system's words for
// `error` (an errno value), as one line to standard error; returns 74.
int OutputError(std::string_view command, int error);

}  // namespace bazvik
