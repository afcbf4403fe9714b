// SPDX-License-Identifier: MIT
// One subcommand of bazvik-cli: its name, a one-line summary for the overview, and the function
// that runs it with the arguments after the name and returns the exit status.
#pragma once

#include <span>
#include <string_view>

#include "core/result.h"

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
  std::string_view name;
  std::string_view summary;
  int (*run)(std::span<const std::string_view> args);
};

}  // namespace bazvik
