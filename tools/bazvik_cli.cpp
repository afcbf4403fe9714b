// SPDX-License-Identifier: MIT
// bazvik-cli: Bazvik's answers for scripts and loggers, and the upkeep of its country data.
// Dispatches to the subcommands listed below.
#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_edition.h"
#include "core/exit_status.h"
#include "core/os/standard_streams.h"
#include "tools/call_command.h"
#include "tools/check_cty_command.h"
#include "tools/cli_version.h"
#include "tools/command.h"
#include "tools/error_line.h"
#include "tools/heading_command.h"
#include "tools/home_command.h"
#include "tools/import_cty_command.h"
#include "tools/install_data_command.h"
#include "tools/log_command.h"
#include "tools/lookup_command.h"
#include "tools/need_command.h"
#include "tools/spots_command.h"
#include "tools/sun_command.h"
#include "tools/turn_command.h"
#include "tools/update_cty_command.h"

namespace bazvik {

namespace {

// Every subcommand, in the order the overview lists them.
constexpr std::array kCommands {
  &kLookupCommand, &kCallCommand, &kHeadingCommand, &kHomeCommand, &kTurnCommand,
#if BAZVIK_HAVE_TZDB
      &kSunCommand,
#endif
      &kSpotsCommand, &kNeedCommand, &kLogCommand, &kImportCtyCommand, &kCheckCtyCommand,
      &kUpdateCtyCommand, &kInstallDataCommand,
};

void PrintVersion() {
  std::printf("%.*s\n", static_cast<int>(kCliVersion.size()), kCliVersion.data());
}

// What a run ends with: standard output written out, or else its failure said once, with the
// system's reason, and status 74 (unless the run has already said so and ended with 74).
int FinishOutput(std::string_view command, int status) {
  errno = 0;
  const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
  if (!failed || status == kExitIoFailed) return status;
  return OutputError(command, errno != 0 ? errno : EIO);
}

// Reads the command line by the command's grammar; answers --help and --version as every command
// does, refuses a bad command line in the one shape, and otherwise runs the command.
int RunCommand(const Command& command, std::span<const std::string_view> args) {
  const CommandGrammar& grammar = command.grammar;
  const Result<ParsedCommandLine> line = ParseCommandLine(args, grammar);
  if (!line) return UsageError(grammar.name, line.error().message);
  switch (line->asked) {
    case Asked::kHelp:
      std::fwrite(grammar.help.data(), 1, grammar.help.size(), stdout);
      return FinishOutput(grammar.name, kExitOk);
    case Asked::kVersion:
      PrintVersion();
      return FinishOutput(grammar.name, kExitOk);
    case Asked::kRun:
      break;
  }
  return FinishOutput(grammar.name, command.run(*line));
}

void PrintOverview(std::FILE* out) {
  std::fprintf(out, "Usage: bazvik-cli COMMAND [ARGS...]\n\nCommands:\n");
  for (const Command* command : kCommands) {
    const CommandGrammar& grammar = command->grammar;
    std::fprintf(out, "  %-13.*s %.*s\n", static_cast<int>(grammar.name.size()),
                 grammar.name.data(), static_cast<int>(grammar.summary.size()),
                 grammar.summary.data());
  }
  std::fprintf(out, "\nRun 'bazvik-cli COMMAND --help' for the options of a command.\n");
}

}  // namespace

}  // namespace bazvik

using namespace bazvik;  // NOLINT(google-build-using-namespace)

// Out of memory is the only exception that can reach here, and it ends the program as it should.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
  bazvik::UseBinaryStandardStreams();
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) {
    PrintOverview(stderr);
    return kExitUsage;
  }
  if (args[0] == "--help" || args[0] == "-h") {
    PrintOverview(stdout);
    return FinishOutput(args[0], kExitOk);
  }
  if (args[0] == "--version") {
    PrintVersion();
    // The edition of the files that lookup reads by default, those of the current folder.
    const std::string edition = ReadDataEdition(std::filesystem::current_path());
    if (edition.empty()) {
      std::printf("Country data: no edition (no %.*s in the current folder)\n",
                  static_cast<int>(kEditionFileName.size()), kEditionFileName.data());
    } else {
      std::printf("Country data %s\n", edition.c_str());
    }
    return FinishOutput(args[0], kExitOk);
  }
  for (const Command* command : kCommands) {
    if (command->grammar.name == args[0]) {
      return RunCommand(*command, std::span<const std::string_view>(args).subspan(1));
    }
  }
  std::fprintf(stderr, "bazvik-cli: unknown command '%.*s' (try --help)\n",
               static_cast<int>(args[0].size()), args[0].data());
  return kExitUsage;
}
