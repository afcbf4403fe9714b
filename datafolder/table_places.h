// SPDX-License-Identifier: MIT
// Where bazvik-cli lookup reads TOLMAR.TXT and WINCTY.TXT when no folder is named: the current
// folder when it holds both, as the window program reads them in its working folder; else the
// set that call's cty.dat comes from, the newest of the per-user data folder's and the installed
// one's.
#pragma once

#include <filesystem>
#include <vector>

#include "core/result.h"

namespace bazvik {

// The folders of an installed set looked in after the current folder, in order: the per-user
// data folder, then the installed share folder (ShippedDataFolder).
std::vector<std::filesystem::path> DefaultTableFolders();

// `current` when it shows TOLMAR.TXT and WINCTY.TXT both; else, of `folders` that show both, the
// one whose set is of the newest edition (InstalledEdition), on equal editions the earlier. Fails
// with "no TOLMAR.TXT and WINCTY.TXT found together; tried: FOLDER, FOLDER" (`current`, then
// every one of `folders`) and status kExitLoadFailed.
Result<std::filesystem::path> FindTableFolder(const std::filesystem::path& current,
                                              const std::vector<std::filesystem::path>& folders);

}  // namespace bazvik
