// SPDX-License-Identifier: MIT
// The one way the data folder's files reach the disk: a file written whole and flushed before
// anything points at it, and a rename that puts a new file or link in place in one step. Both
// installers use it: the set swap (data_set.h) and the plain files of a folder that is not a set
// (reference_files.h).
#pragma once

#include <filesystem>
#include <string_view>

#include "core/result.h"

namespace bazvik {

// Writes `bytes` to `path` whole (made, or emptied first) and flushes them to the disk, so that a
// rename made after it never shows an empty or half file after a power cut. The error says
// "cannot create 'PATH': why" or "cannot write 'PATH': why".
Result<void> WriteSyncedFile(const std::filesystem::path& path, std::string_view bytes);

// Flushes a file or folder to the disk; for a folder, the names made or renamed in it. The error
// says "cannot flush 'PATH': why".
Result<void> SyncPath(const std::filesystem::path& path);

// Puts `from` at the name `to` in one step (rename(2)): a reader of `to` sees the old file or the
// new one, never neither. Both lie in the same folder. The error says "cannot replace 'TO': why".
Result<void> RenameIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace bazvik
