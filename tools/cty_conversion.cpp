// SPDX-License-Identifier: MIT
// cty.dat text to reference rows: the one reader of cty.dat (cty/) and the import's row builder,
// in one call.
#include "tools/cty_conversion.h"

#include "core/country_table.h"
#include "core/data_edition.h"
#include "core/prefix_table.h"
#include "cty/cty_file.h"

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

std::vector<DataSetFile> ReferenceSetFiles(std::string_view ctyText, const ReferenceRows& rows) {
  std::vector<DataSetFile> files = {
      {kCtyFileName, std::string(ctyText)},
      {kCountryFileName, ReferenceFileText(rows.countryLines)},
      {kPrefixFileName, ReferenceFileText(rows.prefixLines)},
  };
  if (!rows.summary.version.empty()) {
    files.push_back({kEditionFileName, EditionFileText(rows.summary.version)});
  }
  return files;
}
