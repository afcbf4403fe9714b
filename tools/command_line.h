// SPDX-License-Identifier: MIT
// The command lines of bazvik-cli's subcommands. Those that take options and operands (lookup,
// call, turn): options anywhere before "--", as "--name=value" or "--name value" where they take
// a value; "-h", "--help" and "--version" answered here; a lone "-" is an operand. Those that take
// words that may be negative numbers (heading, home): "-151.2" is a word, not an option. Also the
// one reader of the --home option, and usage errors in one line.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/home_location.h"

namespace bazvik {

struct CommandLineSpec {
  std::string_view command;                        // "lookup": names the command in messages
  const char* help;                                // printed for -h and --help
  std::initializer_list<std::string_view> flags;   // options without a value
  std::initializer_list<std::string_view> valued;  // options that take a value
};

// Hands each option to `take` (value empty for a flag), which returns why the value will not do,
// or nothing; collects the operands. Returns the exit status when the command is already done:
// kExitOk after the help or the version, kExitUsage after a message on standard error.
std::optional<int> ParseCommandLine(
    std::span<const std::string_view> args, const CommandLineSpec& grammar,
    const std::function<std::string(std::string_view name, std::string_view value)>& take,
    std::vector<std::string_view>& operands);

// Prints "bazvik-cli COMMAND: MESSAGE" as one line to standard error.
void CommandError(std::string_view command, std::string_view message);

// Prints "bazvik-cli COMMAND: REASON (try --help)" as one line to standard error; returns 64.
int UsageError(std::string_view command, std::string_view reason);

// Prints "bazvik-cli COMMAND: REASON" and then the whole `usage` to standard error; returns 64.
int UsageErrorWithUsage(std::string_view command, std::string_view reason, std::string_view usage);

// An option begins with "-" and a letter, or with "--"; "-151.2", "-.5" and "-" are words.
bool LooksLikeOption(std::string_view arg);

// For commands without options of their own: collects the words of `args` into `words`, answers
// -h/--help (printing `help`) and --version, and refuses an unknown option; "--" ends the
// options. Returns the exit status when the command is already done.
std::optional<int> CollectWords(std::span<const std::string_view> args, std::string_view command,
                                std::string_view help, std::vector<std::string_view>& words);

// Reads the value of --home, LAT,LON or a locator, into `home`; returns why it will not do, or
// nothing.
std::string ReadHomeOption(std::string_view value, std::optional<HomeLocation>& home);

}  // namespace bazvik
