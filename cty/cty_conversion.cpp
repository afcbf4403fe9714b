// SPDX-License-Identifier: MIT
// cty.dat text to reference rows: the one reader of cty.dat (cty/) and the import's row builder,
// in one call.
#include "cty/cty_conversion.h"

#include "cty/cty_file.h"

namespace bazvik {

CtyConversion ConvertCty(std::string_view text) {
  CtyConversion result;
  const CtyParseResult parsed = ParseCtyFile(text);
  if (!parsed.ok()) {
    result.error = parsed.error->Text();
    return result;
  }
  result.rows = BuildReferenceRows(parsed.file);
  result.error = result.rows.error;
  return result;
}

}  // namespace bazvik
