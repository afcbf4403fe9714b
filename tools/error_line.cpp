// SPDX-License-Identifier: MIT
// The error lines of bazvik-cli's commands.
#include "tools/error_line.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/exit_status.h"
#include "tools/command.h"

namespace bazvik {

void CommandError(std::string_view command, std::string_view message) {
  // %.*s with the size cast to int prints exactly the view's bytes, since a string_view need not
  // end in a NUL.
  std::fprintf(stderr, "bazvik-cli %.*s: %.*s\n", static_cast<int>(command.size()), command.data(),
               static_cast<int>(message.size()), message.data());
}

int UsageError(std::string_view command, std::string_view reason) {
  std::fprintf(stderr, "bazvik-cli %.*s: %.*s (try --help)\n", static_cast<int>(command.size()),
               command.data(), static_cast<int>(reason.size()), reason.data());
  return kExitUsage;
}

int OutputError(std::string_view command, int error) {
  // strerror turns the errno value into the system's words; going through CommandError gives this
  // line the same "bazvik-cli COMMAND:" prefix as every other failure.
  CommandError(command, std::string("cannot write the output: ") + std::strerror(error));
  return kExitIoFailed;
}

}  // namespace bazvik
