// SPDX-License-Identifier: MIT
// The one way a cty.dat becomes the rows of Bazvik's reference files, shared by import-cty and
// update-cty so that a downloaded file is checked by the same parser that an import uses.
#pragma once

#include <string_view>

#include "core/result.h"
#include "cty/cty_import.h"

namespace bazvik {

// Reads the text of a cty.dat with the one reader of cty.dat and builds the rows of WINCTY.TXT
// and TOLMAR.TXT; rows.summary.version is the file's edition. The error's Text() says
// "line N, column C: ..." for a malformed file, "line N: ..." or why the data do not fit the
// tables otherwise.
Result<ReferenceRows> ConvertCty(std::string_view text);

}  // namespace bazvik
