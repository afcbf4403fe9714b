// One subcommand of bazvik-cli: its name, a one-line summary for the overview, and the function
// that runs it with the arguments after the name and returns the exit status.
#pragma once

#include <span>
#include <string_view>

// Exit statuses shared by every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitLoadFailed = 2;  // a reference file could not be read
inline constexpr int kExitUsage = 64;      // bad command line (as sysexits' EX_USAGE)

struct Command {
  std::string_view name;
  std::string_view summary;
  int (*run)(std::span<const std::string_view> args);
};
