// SPDX-License-Identifier: MIT
// bazvik-cli import-cty CTY.DAT [--out DIR]: reads the country file, builds the rows of the two
// reference files and replaces them in DIR (the current folder by default), or writes nothing
// and says why.
#include "tools/import_cty_command.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/country_table.h"
#include "core/prefix_table.h"
#include "core/whole_file.h"
#include "cty/cty_conversion.h"
#include "cty/cty_import.h"
#include "datafolder/data_set.h"
#include "datafolder/reference_files.h"
#include "tools/command.h"
#include "tools/error_line.h"

namespace bazvik {

namespace {

constexpr OptionRule kOptions[] = {{"--out", OptionKind::kValued}};

constexpr std::string_view kUsage =
    "Usage: bazvik-cli import-cty CTY.DAT [--out DIR]\n"
    "\n"
    "Makes WINCTY.TXT (one row per entity), TOLMAR.TXT (one row per prefix) and EDITION.TXT (the\n"
    "file's =VERyyyymmdd edition) from a cty.dat country file and replaces them in DIR (default:\n"
    "the current folder; made when missing). A data folder that update-cty filled gets them as\n"
    "one set, the cty.dat with them, and keeps the set they replace in DIR/previous/.\n"
    "Exact callsigns and per-prefix overrides are left out, and prefixes that change no answer\n"
    "are pruned. Nothing is written when the file is malformed or the result does not fit.\n";

constexpr OperandRule kOperands{.fewest = 1, .most = 1, .wanted = "needs one CTY.DAT"};

void Fail(std::string_view message) {
  CommandError(kImportCtyName, message);
}

void PrintSummary(const std::string& input, const std::filesystem::path& folder,
                  const ImportSummary& summary) {
  const std::string version = summary.version.empty() ? "" : " (" + summary.version + ")";
  std::printf("Imported %s%s into %s\n", input.c_str(), version.c_str(), folder.string().c_str());
  std::printf("  %zu entities written to %.*s\n", summary.entities,
              static_cast<int>(kCountryFileName.size()), kCountryFileName.data());
  std::printf("  %zu prefix lines written to %.*s\n", summary.prefixLines,
              static_cast<int>(kPrefixFileName.size()), kPrefixFileName.data());
  std::printf("  %zu exact callsigns dropped\n", summary.exactCallsDropped);
  std::printf("  %zu prefixes with overrides: overrides dropped\n", summary.overridesDropped);
  std::printf("  %zu redundant prefixes pruned\n", summary.redundantPruned);
  if (summary.duplicatesMerged > 0) {
    std::printf("  %zu repeated prefixes merged\n", summary.duplicatesMerged);
  }
  if (summary.namesWithComma > 0) {
    std::printf("  country names with a comma (written with ';'): %zu\n", summary.namesWithComma);
  }
}

int RunImportCty(const ParsedCommandLine& line) {
  const std::string input(line.operands[0]);
  std::filesystem::path folder = ".";
  for (const GivenOption& option : line.options) {
    folder = std::filesystem::path(std::string(option.value));  // --out, its only option
  }

  const Result<std::string> read = ReadFileBytes(input, kCtyFileMaxBytes);
  if (!read) {
    Fail(read.error().message);
    return read.error().status != 0 ? read.error().status : kExitNoInput;
  }
  const std::string& text = *read;
  const Result<ReferenceRows> converted = ConvertCty(text);
  if (!converted) {
    Fail(input + ", " + converted.error().Text() + "; nothing written");
    return kExitBadData;
  }
  const ReferenceRows& rows = *converted;
  // A data folder that update-cty or bazvik-launch laid out is replaced as one set, with this
  // cty.dat among its files; any other folder gets the plain files.
  const Result<void> written = IsDataSetFolder(folder)
                                   ? InstallDataSet(folder, ReferenceSetFiles(text, rows))
                                   : WriteReferenceFiles(folder, rows);
  if (!written) {
    Fail(written.error().message + "; the old files are left as they were");
    return kExitCannotWrite;
  }
  PrintSummary(input, folder, rows.summary);
  return kExitOk;
}

}  // namespace

const Command kImportCtyCommand{{kImportCtyName, kImportCtySummary, kUsage, kOptions, kOperands},
                                RunImportCty};

}  // namespace bazvik
