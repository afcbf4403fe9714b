// SPDX-License-Identifier: MIT
// The data folder's rules on editions, which every installer follows: a set counts only when it
// is whole, the newest edition wins, and what a user installed is never replaced by an older or
// equal edition unless forced. install-data (bazvik-launch's step), import-cty and update-cty
// decide by these.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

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

// How a set of an offered edition stands against the edition a folder holds.
enum class EditionStanding {
  kNewer,  // the offer wins: it is newer, or the folder holds no edition (or no whole set)
  kSame,   // the folder holds that edition already
  kOlder,  // the folder holds a newer edition, which stays unless forced out
};

// The one install rule: the newest edition wins. `offered` is a set's edition (VERyyyymmdd),
// `held` the folder's as InstalledEdition or EditionAfterNextStart gives it (empty: none).
EditionStanding StandingOf(std::string_view offered, std::string_view held);

// The newer edition that bazvik-launch puts back into `folder` at its next start over the set of
// edition `installed` just written there; empty when it leaves that set.
std::string EditionPutBackAtNextStart(const std::filesystem::path& folder,
                                      std::string_view installed);

}  // namespace bazvik
