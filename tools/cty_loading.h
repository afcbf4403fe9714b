// SPDX-License-Identifier: MIT
// Which cty.dat a command reads, and reading it whole into a CallResolver: the file given with
// --cty, or else the first of the default places that exists. bazvik-cli call and turn resolve
// callsigns with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cty/call_resolver.h"

namespace bazvik {

// Finds, reads and parses the cty file: `ctyFile` when given, else the first of DefaultCtyFiles
// that exists. On failure, says why on standard error as "bazvik-cli COMMAND: ..." and gives the
// exit status: kExitLoadFailed when no file is found or it cannot be read, kExitBadData when it
// is malformed or larger than any cty.dat.
std::optional<int> LoadCty(std::string_view command, const std::optional<std::string>& ctyFile,
                           std::optional<CallResolver>& resolver);

}  // namespace bazvik
