// SPDX-License-Identifier: MIT
// The default places of cty.dat.
#include "datafolder/cty_places.h"

#include <string_view>
#include <system_error>

#include "cty/cty_file.h"
#include "datafolder/user_data_folder.h"

namespace bazvik {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDebianCtyDat = "/usr/share/hamradio-files/cty.dat";

// The folder of the running program, for the share folder next to it; empty when unknown.
fs::path ProgramFolder() {
  std::error_code status;
  const fs::path self = fs::read_symlink("/proc/self/exe", status);
  return status ? fs::path() : self.parent_path();
}

}  // namespace

std::vector<fs::path> DefaultCtyFiles() {
  std::vector<fs::path> files;
  if (const std::optional<fs::path> folder = UserDataFolder()) {
    files.push_back(*folder / kCtyFileName);
  }
  if (const fs::path folder = ProgramFolder(); !folder.empty()) {
    files.push_back((folder / BAZVIK_DATA_FROM_BIN / kCtyFileName).lexically_normal());
  }
  files.emplace_back(kDebianCtyDat);
  return files;
}

fs::path FirstDefaultCtyFile() {
  for (const fs::path& file : DefaultCtyFiles()) {
    std::error_code status;
    if (fs::is_regular_file(file, status)) return file;
  }
  return {};
}

}  // namespace bazvik
