// SPDX-License-Identifier: MIT
// One-step replacement with MoveFileExW; written through, so that the folder needs no flush.
#include "core/os/file_replace.h"

#include <windows.h>

namespace bazvik {

SystemErrorCode ReplaceFileInOneStep(const std::filesystem::path& from,
                                     const std::filesystem::path& to) {
  return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : LastSystemError();
}

SystemErrorCode FlushFolder(const std::filesystem::path& /*folder*/) {
  return 0;
}

}  // namespace bazvik
