// SPDX-License-Identifier: MIT
// Options, operands and words of the subcommands.
#include "tools/command_line.h"

#include <algorithm>
#include <cstdio>

#include "tools/cli_version.h"
#include "tools/command.h"

namespace bazvik {

namespace {

bool Holds(std::initializer_list<std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

void CommandError(std::string_view command, std::string_view message) {
  std::fprintf(stderr, "bazvik-cli %.*s: %.*s\n", static_cast<int>(command.size()), command.data(),
               static_cast<int>(message.size()), message.data());
}

int UsageErrorWithUsage(std::string_view command, std::string_view reason, std::string_view usage) {
  CommandError(command, reason);
  std::fwrite(usage.data(), 1, usage.size(), stderr);
  return kExitUsage;
}

int UsageError(std::string_view command, std::string_view reason) {
  std::fprintf(stderr, "bazvik-cli %.*s: %.*s (try --help)\n", static_cast<int>(command.size()),
               command.data(), static_cast<int>(reason.size()), reason.data());
  return kExitUsage;
}

bool LooksLikeOption(std::string_view arg) {
  if (arg.size() < 2 || arg[0] != '-') return false;
  const char c = arg[1];
  return c == '-' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::optional<int> CollectWords(std::span<const std::string_view> args, std::string_view command,
                                std::string_view help, std::vector<std::string_view>& words) {
  bool optionsEnded = false;
  for (std::string_view arg : args) {
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "-h" || arg == "--help")) {
      std::fwrite(help.data(), 1, help.size(), stdout);
      return kExitOk;
    } else if (!optionsEnded && arg == "--version") {
      std::printf("%.*s\n", static_cast<int>(kCliVersion.size()), kCliVersion.data());
      return kExitOk;
    } else if (!optionsEnded && LooksLikeOption(arg)) {
      return UsageError(command, "unknown option '" + std::string(arg) + "'");
    } else {
      words.push_back(arg);
    }
  }
  return std::nullopt;
}

std::optional<int> ParseCommandLine(
    std::span<const std::string_view> args, const CommandLineSpec& grammar,
    const std::function<std::string(std::string_view name, std::string_view value)>& take,
    std::vector<std::string_view>& operands) {
  const auto usageError = [&grammar](std::string_view reason) {
    return UsageError(grammar.command, reason);
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--") {
      operands.insert(operands.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                      args.end());
      break;
    }
    if (arg.size() < 2 || arg[0] != '-') {
      operands.push_back(arg);
      continue;
    }
    if (arg == "-h" || arg == "--help") {
      std::fputs(grammar.help, stdout);
      return kExitOk;
    }
    if (arg == "--version") {
      std::printf("%.*s\n", static_cast<int>(kCliVersion.size()), kCliVersion.data());
      return kExitOk;
    }
    std::string error;
    if (Holds(grammar.flags, arg)) {
      error = take(arg, {});
    } else {
      const std::string_view name = arg.substr(0, arg.find('='));
      if (!Holds(grammar.valued, name))
        return usageError("unknown option '" + std::string(arg) + "'");
      std::string_view value;
      if (name.size() < arg.size()) {
        value = arg.substr(name.size() + 1);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        return usageError(std::string(name) + " needs a value");
      }
      error = take(name, value);
    }
    if (!error.empty()) return usageError(error);
  }
  return std::nullopt;
}

std::string ReadHomeOption(std::string_view value, std::optional<HomeLocation>& home) {
  home = ParseHomeLocation(value);
  if (home) return {};
  return "--home: " + HomeLocationProblem(value);
}

}  // namespace bazvik
