// SPDX-License-Identifier: MIT
// bazvik-cli check-cty CTY.DAT CALLS [--data DIR]: loads WINCTY.TXT and TOLMAR.TXT from DIR with
// the program's own loaders and, for every callsign of CALLS that cty.dat places by prefix (not
// by an exact-callsign entry), compares the key the prefix table gives with the key of cty.dat's
// longest matching prefix. Also checks that every key given names a row of the country table.
#include "tools/check_cty_command.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/ascii_text.h"
#include "core/country_table.h"
#include "core/exit_status.h"
#include "core/prefix_table.h"
#include "core/table_load.h"
#include "core/whole_file.h"
#include "cty/cty_import.h"
#include "tools/command.h"
#include "tools/data_folder_option.h"
#include "tools/error_line.h"

namespace bazvik {

namespace {

constexpr std::size_t kDifferencesShown = 20;  // lines of examples before only counting
constexpr char kCommentMark = '#';             // starts a comment line in MASTER.SCP
// Longest list of callsigns read: MASTER.SCP, the list it is made for, is about 1 MB.
constexpr std::size_t kCallsFileMaxBytes = std::size_t{64} * 1024 * 1024;

constexpr OptionRule kOptions[] = {{"--data", OptionKind::kValued}};
constexpr OperandRule kOperands{.fewest = 2, .most = 2, .wanted = "needs CTY.DAT and CALLS"};

constexpr std::string_view kUsage =
    "Usage: bazvik-cli check-cty CTY.DAT CALLS [--data DIR]\n"
    "\n"
    "Loads WINCTY.TXT and TOLMAR.TXT from DIR (default: the current folder) and checks, for\n"
    "every callsign of CALLS (one per line, '#' lines skipped, e.g. MASTER.SCP) that CTY.DAT\n"
    "places by prefix, that the files give the country key of CTY.DAT's longest matching\n"
    "prefix, and that the country file has that key.\n"
    "\n"
    "Exit status: 0 all agree, 1 some do not, 2 a reference file could not be read, 64 bad\n"
    "command line, 65 malformed CTY.DAT, 66 CTY.DAT, CALLS or DIR cannot be read, 74 the\n"
    "report could not be written.\n";

void Fail(std::string_view message) {
  CommandError(kCheckCtyName, message);
}

// The line without its line-end CRs and the blanks around it.
std::string_view TrimLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || IsBlank(line.back()))) line.remove_suffix(1);
  return TrimBlanks(line);
}

struct Tally {
  std::size_t calls = 0;
  std::size_t exactSkipped = 0;
  std::size_t checked = 0;
  std::size_t differ = 0;
  std::size_t unknownKeys = 0;  // the prefix table gives a key the country table lacks
};

// Reads the two input files, CTY.DAT parsed; or says why not and gives the exit status.
struct Inputs {
  CtyFile cty;
  std::string callsText;
};

Result<Inputs> ReadInputs(const std::string& ctyPath, const std::string& callsPath) {
  Result<std::string> ctyText = ReadFileBytes(ctyPath, kCtyFileMaxBytes);
  if (!ctyText) return ctyText.error();
  Result<std::string> callsText = ReadFileBytes(callsPath, kCallsFileMaxBytes);
  if (!callsText) return callsText.error();
  Result<CtyFile> parsed = ParseCtyFile(*ctyText);
  if (!parsed) return Error{ctyPath + ", " + parsed.error().Text(), 0, 0, kExitDataError};
  return Inputs{std::move(parsed).value(), std::move(*callsText)};
}

// Compares, for every callsign of `callsText`, the key the loaded tables give with cty.dat's,
// printing the first differences.
Tally CompareCalls(const CtyPrefixMatcher& cty, std::string_view callsText) {
  Tally tally;
  std::string_view rest = callsText;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = TrimLine(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.empty() || line.front() == kCommentMark) continue;
    ++tally.calls;
    const std::string call = UpperCased(line);
    if (cty.IsExactCall(call)) {
      ++tally.exactSkipped;
      continue;
    }
    ++tally.checked;
    const PrefixKey given = LookupPrefix(call);
    const std::string expected = cty.LongestPrefixKey(call);
    if (given.view() != expected) {
      if (tally.differ < kDifferencesShown) {
        std::printf("  %s: the files give '%s', cty.dat gives '%s'\n", call.c_str(),
                    given.str().c_str(), expected.c_str());
      }
      ++tally.differ;
    } else if (!given.empty() && LookupCountry(given.view()).countryName.empty()) {
      if (tally.unknownKeys < kDifferencesShown) {
        std::printf("  %s: key '%s' is not in %.*s\n", call.c_str(), given.str().c_str(),
                    static_cast<int>(kCountryFileName.size()), kCountryFileName.data());
      }
      ++tally.unknownKeys;
    }
  }
  return tally;
}

int RunCheckCty(const ParsedCommandLine& commandLine) {
  const std::string ctyPath(commandLine.operands[0]);
  const std::string callsPath(commandLine.operands[1]);
  std::string_view folderText = ".";
  for (const GivenOption& option : commandLine.options) folderText = option.value;  // --data

  const Result<Inputs> inputs = ReadInputs(ctyPath, callsPath);
  if (!inputs) {
    Fail(inputs.error().message);
    return inputs.error().status != 0 ? inputs.error().status : kExitNoInput;
  }
  const CtyPrefixMatcher cty(inputs->cty.entities);

  const Result<std::filesystem::path> folder = DataFolderOption(folderText);
  if (!folder) {
    Fail(folder.error().message);
    return folder.error().status;
  }
  const Result<TableLoad> countries = LoadCountryTable(*folder);
  ShowTableLoad(countries);
  const Result<TableLoad> prefixes = LoadPrefixTable(*folder);
  ShowTableLoad(prefixes);
  Tally tally;
  const bool loaded = countries.ok() && prefixes.ok();
  if (loaded) tally = CompareCalls(cty, inputs->callsText);
  ReleasePrefixTable();
  ReleaseCountryTable();
  if (!loaded) return kExitLoadFailed;

  std::printf(
      "%zu callsigns: %zu placed by an exact cty.dat entry (skipped), %zu checked by prefix: "
      "%zu differ, %zu with a key missing from %.*s\n",
      tally.calls, tally.exactSkipped, tally.checked, tally.differ, tally.unknownKeys,
      static_cast<int>(kCountryFileName.size()), kCountryFileName.data());
  return tally.differ == 0 && tally.unknownKeys == 0 ? kExitOk : kExitDiffer;
}

}  // namespace

const Command kCheckCtyCommand{{kCheckCtyName, kCheckCtySummary, kUsage, kOptions, kOperands},
                               RunCheckCty};

}  // namespace bazvik
