// SPDX-License-Identifier: MIT
// The per-user data folder from the environment.
#include "tools/user_data_folder.h"

#include <cstdlib>
#include <string_view>

// Gives XDG_DATA_HOME/bazvik when that variable holds an absolute path, otherwise
// HOME/.local/share/bazvik, and nothing when HOME is unset or empty.
std::optional<std::filesystem::path> UserDataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative or empty XDG_DATA_HOME is passed over for the HOME fallback.
  if (dataHome != nullptr && std::string_view(dataHome).starts_with('/')) {
    return std::filesystem::path(dataHome) / "bazvik";
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return std::nullopt;
  return std::filesystem::path(home) / ".local" / "share" / "bazvik";
}
