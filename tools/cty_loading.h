// SPDX-License-Identifier: MIT
// Which cty.dat a command reads, and reading it whole into a CallResolver: the file given with
// --cty, or else the first that exists of the per-user data folder's, the installed share
// folder's and Debian's hamradio-files'. bazvik-cli call and turn resolve callsigns with it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cty/call_resolver.h"

// The cty files tried when --cty is not given, in order.
std::vector<std::filesystem::path> DefaultCtyFiles();

// Finds, reads and parses the cty file: `ctyFile` when given, else the first of DefaultCtyFiles
// that exists. On failure, says why on standard error as "bazvik-cli COMMAND: ..." and gives the
// exit status: kExitLoadFailed when no file is found or it cannot be read, kExitBadData when it
// is malformed.
std::optional<int> LoadCty(std::string_view command, const std::optional<std::string>& ctyFile,
                           std::optional<CallResolver>& resolver);
