// SPDX-License-Identifier: MIT
// The data folder's rules on editions, which every installer follows: a set counts only when it
// is whole, the newest edition wins, and what a user installed is never replaced by an older or
// equal edition. install-data (bazvik-launch's step), import-cty and update-cty decide by these.
#pragma once

#include <filesystem>
#include <string>

namespace bazvik {

// The edition of the set a folder shows: EDITION.TXT's, when TOLMAR.TXT and WINCTY.TXT are both
// there as readable files. Empty when either table is missing (one file alone is no set) or the
// folder names no edition; an empty edition is older than any.
std::string InstalledEdition(const std::filesystem::path& folder);

// True when `folder` shows TOLMAR.TXT and WINCTY.TXT both.
bool ShowsWholeSet(const std::filesystem::path& folder);

// True when `folder` is the per-user data folder that bazvik-launch fills.
bool IsUserDataFolder(const std::filesystem::path& folder);

// The edition a folder will hold after bazvik-launch's next start: the folder's own, or for the
// per-user data folder the shipped set's when that is newer (the launcher puts it in then).
std::string EditionAfterNextStart(const std::filesystem::path& folder);

}  // namespace bazvik
