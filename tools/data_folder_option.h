// SPDX-License-Identifier: MIT
// The folder that --data names for lookup and check-cty, where they read TOLMAR.TXT and WINCTY.TXT:
// taken when it is a folder, or refused with the system's reason before any table is loaded.
#pragma once

#include <filesystem>
#include <string_view>

#include "core/result.h"

namespace bazvik {

// The folder `text` names (UTF-8). Fails with "cannot enter the data folder 'TEXT': <reason>" and
// the status kExitNoInput when it is missing or not a folder.
Result<std::filesystem::path> DataFolderOption(std::string_view text);

}  // namespace bazvik
