// SPDX-License-Identifier: MIT
#include "tools/data_folder_option.h"

#include <string>
#include <system_error>

#include "core/exit_status.h"
#include "core/os/utf8_path.h"

namespace bazvik {

Result<std::filesystem::path> DataFolderOption(std::string_view text) {
  namespace fs = std::filesystem;
  const fs::path folder = Utf8Path(text);
  std::error_code status;
  const fs::file_status kind = fs::status(folder, status);
  // A stat error keeps the system's reason; when stat succeeds but the path is no folder, the code
  // becomes not_a_directory if something exists there, else no_such_file_or_directory.
  if (!status && !fs::is_directory(kind)) {
    status = std::make_error_code(fs::exists(kind) ? std::errc::not_a_directory
                                                   : std::errc::no_such_file_or_directory);
  }
  if (status) {
    // Both failure kinds give the same message form and the status kExitNoInput; the two zeros
    // fill the Error fields that come before the status.
    return Error{"cannot enter the data folder '" + std::string(text) + "': " + status.message(), 0,
                 0, kExitNoInput};
  }
  return folder;
}

}  // namespace bazvik
