// SPDX-License-Identifier: MIT
// The per-user folders of Windows from the environment: %APPDATA% (roaming, for settings) and
// %LOCALAPPDATA% (this machine's, for the data folder).
#include "core/user_folders.h"

#include <cstdlib>

namespace bazvik {

namespace {

std::optional<std::filesystem::path> KnownFolder(const wchar_t* variable) {
  const wchar_t* value = ::_wgetenv(variable);
  if (value == nullptr || value[0] == L'\0') return std::nullopt;
  std::filesystem::path folder(value);
  if (!folder.is_absolute()) return std::nullopt;
  return folder;
}

}  // namespace

std::optional<std::filesystem::path> UserConfigHome() {
  return KnownFolder(L"APPDATA");
}

std::optional<std::filesystem::path> UserDataHome() {
  return KnownFolder(L"LOCALAPPDATA");
}

}  // namespace bazvik
