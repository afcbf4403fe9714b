// SPDX-License-Identifier: MIT
// The folder a command writes its files into (--out of import-cty, install-data and update-cty):
// made when missing, or refused with the system's reason. Used before anything is written.
#pragma once

#include <filesystem>
#include <string_view>

#include "core/result.h"

namespace bazvik {

// Makes `folder` and its parents when missing. Fails, with the status kExitCannotWrite and a
// message that names the folder and the system's reason, when it cannot be made or is a file.
Result<void> MakeOutputFolder(const std::filesystem::path& folder);

}  // namespace bazvik
