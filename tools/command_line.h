// SPDX-License-Identifier: MIT
// The one command grammar of bazvik-cli's commands. Each command describes its options and its
// operands (CommandGrammar); ParseCommandLine reads every command's arguments by that
// description: options anywhere before "--", as "--name=value" or "--name value" where they take
// a value; "-h", "--help" and "--version" known to all; a lone "-" is an operand, and for the
// commands that take coordinates so are negative numbers such as "-151.2". The dispatcher
// (tools/bazvik_cli.cpp) answers help and version and refuses a bad command line in one shape.
#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace bazvik {

// No upper bound on the number of operands.
inline constexpr std::size_t kAnyNumber = std::numeric_limits<std::size_t>::max();

enum class OptionKind {
  kFlag,    // --json
  kValued,  // --data DIR, or --data=DIR
};

struct OptionRule {
  std::string_view name;  // with its dashes: "--data"
  OptionKind kind;
};

struct OperandRule {
  std::size_t fewest = 0;
  std::size_t most = kAnyNumber;
  // What the operands must be, said when their number will not do: "needs CTY.DAT and CALLS".
  std::string_view wanted = {};
  // "-151.2" and "-.5" are operands, not options: for the commands that take coordinates.
  bool negativeNumbers = false;
};

struct CommandGrammar {
  std::string_view name;                // "lookup": on the command line and in every message
  std::string_view summary;             // its line in bazvik-cli's overview
  std::string_view help;                // printed for -h and --help
  std::span<const OptionRule> options;  // besides -h, --help and --version
  OperandRule operands;
};

// What a command line asks for: the command's own work, or one of the answers every command
// gives.
enum class Asked { kRun, kHelp, kVersion };

struct GivenOption {
  std::string_view name;   // as the grammar names it: "--data"
  std::string_view value;  // empty for a flag
};

struct ParsedCommandLine {
  Asked asked = Asked::kRun;
  std::vector<GivenOption> options;  // in the order given, repeats kept
  std::vector<std::string_view> operands;
};

// Reads `args` (the arguments after the command's name) by `grammar`. The first -h, --help or
// --version ends the reading with that request. A bad command line is an Error whose message is
// the reason in words and whose status is kExitUsage; an empty value ("--data=") is one too.
Result<ParsedCommandLine> ParseCommandLine(std::span<const std::string_view> args,
                                           const CommandGrammar& grammar);

// An option begins with "-" and a letter, or with "--"; "-151.2", "-.5" and "-" are words.
bool LooksLikeOption(std::string_view arg);

}  // namespace bazvik
