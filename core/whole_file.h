// SPDX-License-Identifier: MIT
// The one reader of a whole file into memory, with a cap on its size so that no input can make
// the program take more memory than the cap: the settings service, the cty.dat readers, the
// data-set installers and the command-line tools read through it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "core/result.h"

namespace bazvik {

// How a whole-file read ended.
enum class WholeFileOutcome {
  kRead,      // bytes holds the whole file
  kMissing,   // no such file (or a folder on the way is missing)
  kTooLarge,  // the file is longer than the cap; nothing kept
  kFailed,    // it exists but could not be read whole (not a plain file, no permission, I/O)
};

struct WholeFile {
  WholeFileOutcome outcome = WholeFileOutcome::kFailed;
  std::string bytes;            // the file's bytes as they are, when outcome is kRead
  unsigned permissions = 0644;  // its permission bits, when outcome is kRead
};

// Reads the plain file at `path` whole. A file of more than `maxBytes` bytes is not read.
WholeFile ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

// The same read as a Result: the bytes, or an error "cannot read 'PATH'", or for a file beyond
// the cap "'PATH' is larger than N MiB" with status kExitDataError: what is read whole is data,
// and data of that size are not what the reader was made for.
Result<std::string> ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace bazvik
