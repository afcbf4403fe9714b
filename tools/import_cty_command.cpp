// SPDX-License-Identifier: MIT
// bazvik-cli import-cty CTY.DAT [--out DIR] [--force]: reads the country file, builds the rows of
// the two reference files and replaces them with their edition in DIR (the current folder by
// default), or writes nothing and says why. A file without an edition is refused, and so is an
// edition older than the one DIR holds (or, for the per-user data folder, the one bazvik-launch
// would put there) unless forced.
#include "tools/import_cty_command.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/country_table.h"
#include "core/exit_status.h"
#include "core/prefix_table.h"
#include "core/whole_file.h"
#include "cty/cty_conversion.h"
#include "cty/cty_import.h"
#include "datafolder/data_set.h"
#include "datafolder/edition_rule.h"
#include "datafolder/reference_files.h"
#include "tools/command.h"
#include "tools/error_line.h"
#include "tools/output_folder.h"

namespace bazvik {

namespace {

constexpr OptionRule kOptions[] = {{"--out", OptionKind::kValued}, {"--force", OptionKind::kFlag}};

constexpr std::string_view kUsage =
    "Usage: bazvik-cli import-cty CTY.DAT [--out DIR] [--force]\n"
    "\n"
    "Makes WINCTY.TXT (one row per entity), TOLMAR.TXT (one row per prefix) and EDITION.TXT (the\n"
    "file's =VERyyyymmdd edition) from a cty.dat country file and replaces them in DIR (default:\n"
    "the current folder; made when missing). The per-user data folder, and any folder laid out\n"
    "as a set, gets them as one set, the cty.dat with them, and keeps the set they replace in\n"
    "DIR/previous/. Exact callsigns and per-prefix overrides are left out, and prefixes that\n"
    "change no answer are pruned.\n"
    "\n"
    "The newest edition wins: nothing is written when the file is malformed, names no edition,\n"
    "does not fit, or is older than the edition DIR holds (for the per-user data folder, older\n"
    "than the installed one bazvik-launch puts in at its next start).\n"
    "\n"
    "  --out DIR   the folder to write into\n"
    "  --force     write an older edition too (bazvik-launch still puts a newer installed\n"
    "              edition back at its next start)\n"
    "\n"
    "Exit status: 0 written, 64 bad command line, 65 malformed, without an edition, too large\n"
    "or older, 66 CTY.DAT cannot be read, 73 DIR cannot be written, 74 the output could not be\n"
    "written.\n";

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
  bool force = false;
  for (const GivenOption& option : line.options) {
    if (option.name == "--force") {
      force = true;
    } else {
      folder = std::filesystem::path(std::string(option.value));  // --out
    }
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
    return kExitDataError;
  }
  const ReferenceRows& rows = *converted;
  const std::string& edition = rows.summary.version;
  if (edition.empty()) {
    Fail(input + " names no edition (no =VERyyyymmdd entry); nothing written");
    return kExitDataError;
  }
  // An equal edition is written again: import-cty makes a folder's files, whatever they were.
  const std::string held = EditionAfterNextStart(folder);
  if (StandingOf(edition, held) == EditionStanding::kOlder && !force) {
    Fail(input + " is the edition " + edition + ", older than the " + held + " " +
         (InstalledEdition(folder) == held ? "in " + folder.string()
                                           : "that bazvik-launch installs at its next start") +
         "; nothing written (the newest edition wins; --force writes it anyway)");
    return kExitDataError;
  }
  if (const Result<void> made = MakeOutputFolder(folder); !made) {
    Fail(made.error().message + "; nothing written");
    return made.error().status;
  }
  // The per-user data folder, and a folder that update-cty or bazvik-launch laid out, is
  // replaced as one set, with this cty.dat among its files; any other folder gets the plain files.
  const Result<void> written = IsDataSetFolder(folder) || IsUserDataFolder(folder)
                                   ? InstallDataSet(folder, ReferenceSetFiles(text, rows))
                                   : WriteReferenceFiles(folder, rows);
  if (!written) {
    Fail(written.error().message + "; the old files are left as they were");
    return kExitCannotWrite;
  }
  PrintSummary(input, folder, rows.summary);
  if (const std::string next = EditionPutBackAtNextStart(folder, edition); !next.empty()) {
    std::printf("bazvik-launch puts the newer %s back at its next start\n", next.c_str());
  }
  return kExitOk;
}

}  // namespace

const Command kImportCtyCommand{{kImportCtyName, kImportCtySummary, kUsage, kOptions, kOperands},
                                RunImportCty};

}  // namespace bazvik
