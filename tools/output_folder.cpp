// SPDX-License-Identifier: MIT
// Making the output folder.
#include "tools/output_folder.h"

#include <string>
#include <system_error>

#include "core/exit_status.h"
#include "tools/command.h"

namespace bazvik {

// An existing folder succeeds at once and an existing non-folder is refused without trying; only
// then are the folder and its parents made. Each filesystem call reuses status, so only the error
// of create_directories reaches the message.
Result<void> MakeOutputFolder(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code status;
  if (fs::is_directory(folder, status)) return Done();
  if (fs::exists(folder, status)) {
    return Error{"'" + folder.string() + "' is not a folder", 0, 0, kExitCannotWrite};
  }
  fs::create_directories(folder, status);
  if (status) {
    return Error{"cannot make the folder '" + folder.string() + "': " + status.message(), 0, 0,
                 kExitCannotWrite};
  }
  return Done();
}

}  // namespace bazvik
