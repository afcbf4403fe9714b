// SPDX-License-Identifier: MIT
// cty.dat text to reference rows: the one reader of cty.dat (cty/) and the import's row builder,
// in one call.
#include "cty/cty_conversion.h"

#include "cty/cty_file.h"

namespace bazvik {

Result<ReferenceRows> ConvertCty(std::string_view text) {
  const Result<CtyFile> parsed = ParseCtyFile(text);
  if (!parsed) return parsed.error();
  return BuildReferenceRows(*parsed);
}

}  // namespace bazvik
