// SPDX-License-Identifier: MIT
// The program's folder from GetModuleFileNameW.
#include "core/os/program_folder.h"

#include <windows.h>

#include <string>

namespace bazvik {

// Starts with MAX_PATH characters and doubles the buffer while the name fills it completely, since
// a cut-off name comes back as the full buffer size. A length of 0 means failure and gives an
// empty path.
std::filesystem::path ProgramFolder() {
  std::wstring name(MAX_PATH, L'\0');
  while (true) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name).parent_path();
    }
    name.resize(name.size() * 2);
  }
}

}  // namespace bazvik
