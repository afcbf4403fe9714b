// SPDX-License-Identifier: MIT
// The cty.dat that calls are resolved with, found, read and parsed in one step: the file named, or
// else the newest edition among the default places (cty_places.h). bazvik-cli's call, turn, sun
// and spots, bazvik-map, the map window and the Spots window load theirs through it.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "cty/cty_file.h"

namespace bazvik {

struct LoadedCty {
  std::filesystem::path file;  // the file read
  CtyFile content;
};

// How the error of a search that found no file begins.
inline constexpr std::string_view kNoCtyFound = "no cty.dat found";

// Reads and parses the newest edition among the plain files of `places` (NewestCtyFile). Fails
// with "no cty.dat found; tried: PLACE, PLACE" (every place, in order) and status kExitLoadFailed
// when none of them is a file; otherwise as ReadCty.
Result<LoadedCty> ReadNewestCty(const std::vector<std::filesystem::path>& places);

// Reads and parses `file`. Fails with the reader's error, which names the file (status
// kExitLoadFailed, or kExitDataError for a file larger than any cty.dat), or with
// "FILE, line L, column C: <message>" and status kExitDataError for one that does not parse.
Result<LoadedCty> ReadCty(const std::filesystem::path& file);

// `given` when named, else the newest of DefaultCtyFiles.
Result<LoadedCty> FindAndReadCty(const std::optional<std::filesystem::path>& given);

// True for the error of ReadNewestCty that found no file, which a front end may word its own way.
bool FoundNoCty(const Error& error);

}  // namespace bazvik
