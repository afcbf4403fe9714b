// SPDX-License-Identifier: MIT
// The one way a cty.dat becomes the rows of Bazvik's reference files, shared by import-cty and
// update-cty so that a downloaded file is checked by the same parser that an import uses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cty/cty_import.h"

namespace bazvik {

struct CtyConversion {
  ReferenceRows rows;  // valid when error is empty; rows.summary.version is the file's edition
  std::string error;   // "line N: ..." or why the data do not fit the tables
  bool ok() const { return error.empty(); }
};

// Reads the text of a cty.dat with the one reader of cty.dat and builds the rows of WINCTY.TXT
// and TOLMAR.TXT.
CtyConversion ConvertCty(std::string_view text);

}  // namespace bazvik
