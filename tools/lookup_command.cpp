// SPDX-License-Identifier: MIT
// bazvik-cli lookup [--data DIR] [--home LAT,LON|LOCATOR] [--json] [TEXT ...]
//
// Loads the reference files as the window program does (WINCTY.TXT, then TOLMAR.TXT), takes the
// home location from the settings file unless --home gives it, and prints for every text the five
// texts that the main window would show, each text computed afresh.
#include "tools/lookup_command.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/country_table.h"
#include "core/exit_status.h"
#include "core/home_location.h"
#include "core/prefix_query.h"
#include "core/prefix_table.h"
#include "core/reporter.h"
#include "core/table_load.h"
#include "datafolder/table_places.h"
#include "tools/answer_stream.h"
#include "tools/command.h"
#include "tools/data_folder_option.h"
#include "tools/error_line.h"
#include "tools/home_option.h"
#include "tools/json_text.h"

namespace bazvik {

namespace {

// Characters of a line of standard input that are kept, as many as a lookup takes.
constexpr std::size_t kLineKept = 255;

constexpr std::string_view kHelp =
    "Usage: bazvik-cli lookup [--data DIR] [--home LAT,LON|LOCATOR] [--json] [TEXT ...]\n"
    "\n"
    "Looks each TEXT up as the Bazvik window does and prints one line per text: the\n"
    "country key, the country's name, its CQ zone, the beam heading and the distance,\n"
    "separated by tabs. Without TEXT, every line of standard input is a text.\n"
    "\n"
    "Options:\n"
    "  --data DIR       read WINCTY.TXT and TOLMAR.TXT from DIR (default: the current folder\n"
    "                   when it holds both, else the installed set that call takes cty.dat\n"
    "                   from)\n"
    "  --home LAT,LON   home location in decimal degrees, latitude positive north, longitude\n"
    "                   positive WEST, e.g. --home 51.5,0.1 or --home -33.9,-151.2\n"
    "  --home LOCATOR   or the centre of a Maidenhead locator, e.g. --home IO91wm\n"
    "                   (default: the home location saved by the Bazvik window)\n"
    "  --json           one JSON object per line with the keys countryKey, countryName,\n"
    "                   cqZone, headingText and distanceText\n"
    "  -h, --help       show this help and exit\n"
    "      --version    show the version and exit\n"
    "\n"
    "Exit status: 0 done, 2 a reference file could not be read, 64 bad command line,\n"
    "66 the --data folder cannot be entered, 74 standard input could not be read or the\n"
    "results not written.\n"
    "\n"
    "Example, from the default home location 34.517 N 118.017 W:\n"
    "  bazvik-cli lookup --data data dl1abc\n"
    "  DL\tFed. Rep. of Germany\t14\t30 degrees\t5734 miles\n";

struct LookupOptions {
  std::optional<std::string> dataFolder;
  std::optional<HomeLocation> home;
  bool json = false;
  std::vector<std::string_view> texts;
};

// Writes the five texts of `result` as one answer: tab-separated, or as a JSON object.
void WriteAnswer(const QueryResult& result, bool json, std::string& out) {
  const std::string_view names[] = {"countryKey", "countryName", "cqZone", "headingText",
                                    "distanceText"};
  const std::string_view texts[] = {result.countryKey.view(), result.countryName.view(),
                                    result.cqZone.view(), result.headingText.view(),
                                    result.distanceText.view()};
  if (json) out += '{';
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    if (json) {
      if (i > 0) out += ',';
      AppendJsonString(out, names[i]);
      out += ':';
      AppendJsonString(out, texts[i]);
    } else {
      // The texts go out as the window shows them, byte for byte: no quoting of a tab inside.
      if (i > 0) out += '\t';
      out += texts[i];
    }
  }
  out += json ? "}\n" : "\n";
}

// The answer lines of one run by prefix row: a text's answer depends only on the row its prefix
// matches, so each row's line is written once, at its first use, and copied after that.
class AnswerLines {
 public:
  AnswerLines(BatchQuery& query, bool json)
      : query_(query),
        json_(json),
        spans_(static_cast<std::size_t>(ThePrefixTable().rowCount) + 1) {}

  // The line, line feed included, for a text that matches `prefixRow` (-1: none).
  std::string_view Of(std::int32_t prefixRow) {
    Span& span = spans_[static_cast<std::size_t>(prefixRow + 1)];
    if (span.length == 0) {
      span.begin = lines_.size();
      WriteAnswer(query_.ComputeForRow(prefixRow), json_, lines_);
      span.length = lines_.size() - span.begin;
    }
    return std::string_view(lines_).substr(span.begin, span.length);
  }

 private:
  struct Span {
    std::size_t begin = 0;
    std::size_t length = 0;  // 0 until written: a line is never empty
  };

  BatchQuery& query_;
  bool json_;
  std::string lines_;
  std::vector<Span> spans_;  // by prefix row + 1; the first for "no row"
};

constexpr OptionRule kOptions[] = {
    {"--data", OptionKind::kValued},
    {"--home", OptionKind::kValued},
    {"--json", OptionKind::kFlag},
};

// The options of a command line that the grammar has read; a lone "-" is a text.
Result<LookupOptions> ReadOptions(const ParsedCommandLine& line) {
  LookupOptions options;
  for (const GivenOption& option : line.options) {
    if (option.name == "--json") {
      options.json = true;
    } else if (option.name == "--data") {
      options.dataFolder = std::string(option.value);
    } else {
      Result<HomeLocation> home = ReadHomeOption(option.value);
      if (!home) return home.error();
      options.home = *home;
    }
  }
  options.texts = line.operands;
  return options;
}

// The folder named with --data, else the current folder when it holds both tables, else the
// newest installed set.
Result<std::filesystem::path> TableFolder(const LookupOptions& options) {
  if (options.dataFolder) return DataFolderOption(*options.dataFolder);
  std::error_code status;
  const std::filesystem::path current = std::filesystem::current_path(status);
  return FindTableFolder(status ? std::filesystem::path(".") : current, DefaultTableFolders());
}

int LookUp(const LookupOptions& options) {
  const Result<std::filesystem::path> folder = TableFolder(options);
  if (!folder) {
    CommandError(kLookupName, folder.error().message);
    return folder.error().status;
  }

  StandardErrorReporter reporter(StandardErrorReporter::Caption::kLeftOut);
  Reporter* previous = SetReporter(&reporter);
  const Result<TableLoad> countries = LoadCountryTable(*folder);
  ShowTableLoad(countries);
  const Result<TableLoad> prefixes = LoadPrefixTable(*folder);
  ShowTableLoad(prefixes);
  SetReporter(previous);
  const bool loaded = countries.ok() && prefixes.ok();

  int status = kExitLoadFailed;
  if (loaded) {
    const HomeLocation home = GivenOrSavedHome(kLookupName, options.home);
    AnswerOutput output;
    BatchQuery query(home);
    AnswerLines lines(query, options.json);
    status =
        AnswerEach(kLookupName, options.texts, kLineKept, output, [&](std::string_view text, bool) {
          output.text() += lines.Of(query.PrefixRow(text));
          output.AnswerDone();
        });
  }
  ReleasePrefixTable();
  ReleaseCountryTable();
  return status;
}

int RunLookup(const ParsedCommandLine& line) {
  const Result<LookupOptions> options = ReadOptions(line);
  if (!options) return UsageError(kLookupName, options.error().message);
  return LookUp(*options);
}

}  // namespace

const Command kLookupCommand{{kLookupName, kLookupSummary, kHelp, kOptions, {}}, RunLookup};

}  // namespace bazvik
