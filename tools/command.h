// SPDX-License-Identifier: MIT
// One subcommand of bazvik-cli: its grammar (name, summary, help, options and operands) and the
// function that does its work on a command line read by that grammar and returns the exit
// status. Each command's file defines one; the dispatcher's table lists them all.
#pragma once

#include "core/result.h"
#include "tools/command_line.h"

namespace bazvik {

// Exit statuses shared by every subcommand; from 64 on they are sysexits' numbers.
inline constexpr int kExitOk = 0;
inline constexpr int kExitLoadFailed = 2;            // a reference file could not be read
inline constexpr int kExitUsage = 64;                // bad command line (EX_USAGE)
inline constexpr int kExitBadData = kExitDataError;  // malformed data, or data that do not fit
inline constexpr int kExitNoInput = 66;              // an input file cannot be read (EX_NOINPUT)
inline constexpr int kExitUnavailable = 69;  // a download or the rotator failed (EX_UNAVAILABLE)
inline constexpr int kExitCannotWrite = 73;  // an output file cannot be made (EX_CANTCREAT)
inline constexpr int kExitIoFailed = 74;     // reading input or writing results failed (EX_IOERR)

struct Command {
  CommandGrammar grammar;
  // Runs on a command line that asks for the command's own work; returns the exit status.
  int (*run)(const ParsedCommandLine& line);
};

}  // namespace bazvik
