// The command line of the subcommands that take options and operands (lookup, call): options
// anywhere before "--", as "--name=value" or "--name value" where they take a value; "-h",
// "--help" and "--version" answered here; a lone "-" is an operand. Also the one reader of the
// --home option that both share.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/home_location.h"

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
    std::span<const std::string_view> args, const CommandLineSpec& spec,
    const std::function<std::string(std::string_view name, std::string_view value)>& take,
    std::vector<std::string_view>& operands);

// Reads the value of --home into `home`; returns why it will not do, or nothing.
std::string ReadHomeOption(std::string_view value, std::optional<HomeLocation>& home);
