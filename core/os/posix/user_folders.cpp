// SPDX-License-Identifier: MIT
// XDG base directories from the environment (POSIX systems).
#include "core/user_folders.h"

#include <cstdlib>

namespace bazvik {

namespace {

std::optional<std::filesystem::path> XdgFolder(const char* variable, std::string_view fallback) {
  const char* value = std::getenv(variable);
  // Only an absolute value counts; an unset, empty or relative one falls back to HOME.
  if (value != nullptr && value[0] == '/') return std::filesystem::path(value);
  const char* home = std::getenv("HOME");
  // Without a usable HOME there is no folder to give.
  if (home == nullptr || home[0] == '\0') return std::nullopt;
  // With HOME=/home/a and fallback ".config", the folder is /home/a/.config.
  return std::filesystem::path(home) / fallback;
}

}  // namespace

std::optional<std::filesystem::path> UserConfigHome() {
  return XdgFolder("XDG_CONFIG_HOME", ".config");
}

std::optional<std::filesystem::path> UserDataHome() {
  return XdgFolder("XDG_DATA_HOME", ".local/share");
}

}  // namespace bazvik
