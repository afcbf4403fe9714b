// SPDX-License-Identifier: MIT
// The per-user data folder from the environment.
#include "datafolder/user_data_folder.h"

#include "core/user_folders.h"

namespace bazvik {

std::optional<std::filesystem::path> UserDataFolder() {
  const std::optional<std::filesystem::path> dataHome = UserDataHome();
  if (!dataHome) return std::nullopt;
  return *dataHome / kUserFolderName;
}

}  // namespace bazvik
