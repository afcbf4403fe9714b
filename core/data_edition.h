// SPDX-License-Identifier: MIT
// The edition of a set of reference files: EDITION.TXT beside TOLMAR.TXT and WINCTY.TXT holds one
// line, the =VERyyyymmdd entry of the cty.dat they were made from (for example VER20250930). Read
// by the About box, bazvik-cli --version and the data-set installers.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bazvik {

inline constexpr std::string_view kEditionFileName = "EDITION.TXT";

// True for "VER" followed by eight digits, the form of cty.dat's version entry.
bool IsDataEdition(std::string_view text);

// The edition that EDITION.TXT in `folder` names; empty when the file is missing, cannot be read
// or does not hold an edition on its first line (blanks and the line end are not part of it).
std::string ReadDataEdition(const std::filesystem::path& folder);

// True when `candidate` is a later edition than `installed`. No edition (empty) is older than
// every edition, so any edition is newer than none, and none is never newer.
bool IsNewerEdition(std::string_view candidate, std::string_view installed);

// The line EDITION.TXT holds for `edition`, with the CR LF line end of the reference files.
std::string EditionFileText(std::string_view edition);

}  // namespace bazvik
