// SPDX-License-Identifier: MIT
// The reference files as plain files in a folder that is not a data set (import-cty's output
// folder, the bundled data/): WINCTY.TXT, TOLMAR.TXT and EDITION.TXT replaced together. A folder
// laid out as a set is replaced through data_set.h instead.
#pragma once

#include <filesystem>

#include "core/result.h"
#include "cty/cty_import.h"

namespace bazvik {

// Writes WINCTY.TXT, TOLMAR.TXT and EDITION.TXT (the edition of the cty.dat; removed when it had
// none) into `folder` (made when missing) with CRLF line ends. All are written to temporary files
// first and then renamed over the old ones; on failure the old files stay (as far as the file
// system allows) and the error says what went wrong.
Result<void> WriteReferenceFiles(const std::filesystem::path& folder, const ReferenceRows& rows);

}  // namespace bazvik
