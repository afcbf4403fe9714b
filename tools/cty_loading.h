// SPDX-License-Identifier: MIT
// The cty.dat of a bazvik-cli command, loaded into a CallResolver with the command's own words for
// a failure: the file given with --cty, or else the newest edition among the default places.
// bazvik-cli call, turn, sun and spots resolve callsigns with it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "cty/call_resolver.h"

namespace bazvik {

// Finds, reads and parses the cty file (FindAndReadCty) into `resolver`; `read`, when given, is
// set to the file read. On failure, says why on standard error as "bazvik-cli COMMAND: ..." and
// gives that error with its exit status: kExitLoadFailed when no file is found or it cannot be
// read, kExitDataError when it is malformed or larger than any cty.dat.
Result<void> LoadCty(std::string_view command, const std::optional<std::string>& ctyFile,
                     std::optional<CallResolver>& resolver, std::filesystem::path* read = nullptr);

}  // namespace bazvik
