// SPDX-License-Identifier: MIT
// Where a cty.dat is looked for when none is named: the per-user data folder's, the installed
// share folder's (found from the running program's own folder) and Debian's hamradio-files'.
// bazvik-cli call, turn, sun and spots, bazvik-map and the windows read the newest edition among
// them (cty_loading.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bazvik {

// The installed share folder with the reference files as shipped (TOLMAR.TXT, WINCTY.TXT,
// EDITION.TXT, cty.dat), seen from the running program's folder; empty when that is unknown.
// The build tree has one too, beside its programs, so that they find the bundled data.
std::optional<std::filesystem::path> ShippedDataFolder();

// The cty files tried when none is given, in order.
std::vector<std::filesystem::path> DefaultCtyFiles();

// The edition of a cty.dat text: its =VERyyyymmdd entry without the '=', or empty.
std::string CtyTextEdition(std::string_view text);

// Of `places` that are plain files, the one of the newest edition (a file without an edition is
// older than any); on equal editions the earlier in `places`. Empty when none exists.
std::filesystem::path NewestCtyFile(const std::vector<std::filesystem::path>& places);

}  // namespace bazvik
