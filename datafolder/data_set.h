// SPDX-License-Identifier: MIT
// A folder of reference files that is replaced as one set: cty.dat, TOLMAR.TXT, WINCTY.TXT and
// EDITION.TXT never come from two different editions, whenever the replacing program stops.
// Used by update-cty, by install-data (which bazvik-launch runs) and by import-cty on such a
// folder. The layout and the order of the steps are described in HACKING.md.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/country_table.h"
#include "core/data_edition.h"
#include "core/prefix_table.h"
#include "core/result.h"
#include "cty/cty_file.h"
#include "cty/cty_import.h"

namespace bazvik {

// The files of a set, as the data folder shows them.
inline constexpr std::array<std::string_view, 4> kDataSetFiles = {
    kCtyFileName, kPrefixFileName, kCountryFileName, kEditionFileName};
// The folder in the data folder that shows the set replaced last.
inline constexpr std::string_view kPreviousSetName = "previous";

struct DataSetFile {
  std::string_view name;  // one of kDataSetFiles
  std::string bytes;
};

// Installs `files` into `folder` (made when missing) as its new set and keeps the set they
// replace in folder/previous/. A name of kDataSetFiles missing from `files` is missing from the
// new set. Fails when the new set cannot be installed; the folder then shows its old set, as it
// does when the program is killed before the new set is in place.
Result<void> InstallDataSet(const std::filesystem::path& folder,
                            const std::vector<DataSetFile>& files);

// The four files of a data set made from one cty.dat: the file itself, WINCTY.TXT, TOLMAR.TXT and,
// when the file names its edition, EDITION.TXT.
std::vector<DataSetFile> ReferenceSetFiles(std::string_view ctyText, const ReferenceRows& rows);

// True when `folder` is laid out as a replaceable set (an earlier InstallDataSet made it).
bool IsDataSetFolder(const std::filesystem::path& folder);

}  // namespace bazvik
