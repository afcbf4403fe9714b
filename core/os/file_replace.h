// SPDX-License-Identifier: MIT
// One file put in the place of another in one step (rename(2); MoveFileExW with
// MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH on Windows): a reader of the name finds the
// old file or the new one, never neither. Both names lie in the same folder.
#pragma once

#include <filesystem>

#include "core/os/system_error.h"

namespace bazvik {

// Puts `from` at the name `to`, replacing what is there; 0, or the error.
SystemErrorCode ReplaceFileInOneStep(const std::filesystem::path& from,
                                     const std::filesystem::path& to);

// Makes the names made, renamed or removed in `folder` durable (fsync of the folder on POSIX;
// Windows writes them through at the rename). 0, or the error.
SystemErrorCode FlushFolder(const std::filesystem::path& folder);

}  // namespace bazvik
