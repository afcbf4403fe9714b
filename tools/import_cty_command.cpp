// bazvik-cli import-cty CTY.DAT [--out DIR]: reads the country file, builds the rows of the two
// reference files and replaces them in DIR (the current folder by default), or writes nothing
// and says why.
#include "tools/import_cty_command.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/country_table.h"
#include "core/prefix_table.h"
#include "tools/command.h"
#include "tools/cty_import.h"

namespace {

// Exit statuses of this command beyond the shared ones (as sysexits' EX_DATAERR, EX_NOINPUT,
// EX_CANTCREAT).

constexpr std::string_view kUsage =
    "Usage: bazvik-cli import-cty CTY.DAT [--out DIR]\n"
    "\n"
    "Makes WINCTY.TXT (one row per entity) and TOLMAR.TXT (one row per prefix) from a cty.dat\n"
    "country file and replaces them in DIR (default: the current folder; made when missing).\n"
    "Exact callsigns and per-prefix overrides are left out, and prefixes that change no answer\n"
    "are pruned. Nothing is written when the file is malformed or the result does not fit.\n";

void Fail(std::string_view message) {
  std::fprintf(stderr, "bazvik-cli import-cty: %.*s\n", static_cast<int>(message.size()),
               message.data());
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

}  // namespace

int RunImportCty(std::span<const std::string_view> args) {
  std::string input;
  std::filesystem::path folder = ".";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      std::fputs(std::string(kUsage).c_str(), stdout);
      return kExitOk;
    }
    if (args[i] == "--out" && i + 1 < args.size()) {
      folder = std::filesystem::path(std::string(args[++i]));
    } else if (input.empty() && !args[i].starts_with("-")) {
      input = args[i];
    } else {
      Fail("unexpected argument '" + std::string(args[i]) + "'");
      std::fputs(std::string(kUsage).c_str(), stderr);
      return kExitUsage;
    }
  }
  if (input.empty()) {
    std::fputs(std::string(kUsage).c_str(), stderr);
    return kExitUsage;
  }

  std::string text;
  if (!ReadWholeFile(input, text)) {
    Fail("cannot read '" + input + "'");
    return kExitNoInput;
  }
  const CtyParseResult parsed = ParseCtyFile(text);
  if (!parsed.ok()) {
    Fail(input + ", " + parsed.error->Text() + "; nothing written");
    return kExitBadData;
  }
  const ReferenceRows rows = BuildReferenceRows(parsed.file);
  if (!rows.ok()) {
    Fail(input + ", " + rows.error + "; nothing written");
    return kExitBadData;
  }
  std::string error;
  if (!WriteReferenceFiles(folder, rows, error)) {
    Fail(error + "; the old files are left as they were");
    return kExitCannotWrite;
  }
  PrintSummary(input, folder, rows.summary);
  return kExitOk;
}
