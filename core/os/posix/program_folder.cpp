// SPDX-License-Identifier: MIT
// The program's folder from /proc/self/exe.
#include "core/os/program_folder.h"

#include <system_error>

namespace bazvik {

std::filesystem::path ProgramFolder() {
  std::error_code status;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", status);
  return status ? std::filesystem::path() : self.parent_path();
}

}  // namespace bazvik
