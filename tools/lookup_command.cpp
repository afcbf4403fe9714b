// SPDX-License-Identifier: MIT
// bazvik-cli lookup [--data DIR] [--home LAT,LON|LOCATOR] [--json] [TEXT ...]
//
// Loads the reference files as the window program does (WINCTY.TXT, then TOLMAR.TXT), takes the
// home location from the settings file unless --home gives it, and prints for every text the five
// texts that the main window would show, each text computed afresh.
#include "tools/lookup_command.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/country_table.h"
#include "core/home_location.h"
#include "core/prefix_query.h"
#include "core/prefix_table.h"
#include "core/reporter.h"
#include "tools/answer_stream.h"
#include "tools/command.h"
#include "tools/command_line.h"
#include "tools/json_text.h"

namespace bazvik {

namespace {

// Characters of a line of standard input that are kept, as many as a lookup takes.
constexpr std::size_t kLineKept = 255;

constexpr const char* kHelp =
    "Usage: bazvik-cli lookup [--data DIR] [--home LAT,LON|LOCATOR] [--json] [TEXT ...]\n"
    "\n"
    "Looks each TEXT up as the Bazvik window does and prints one line per text: the\n"
    "country key, the country's name, its CQ zone, the beam heading and the distance,\n"
    "separated by tabs. Without TEXT, every line of standard input is a text.\n"
    "\n"
    "Options:\n"
    "  --data DIR       read WINCTY.TXT and TOLMAR.TXT from DIR (default: the current folder)\n"
    "  --home LAT,LON   home location in decimal degrees, latitude positive north, longitude\n"
    "                   positive WEST, e.g. --home 51.5,0.1 or --home -33.9,-151.2\n"
    "  --home LOCATOR   or the centre of a Maidenhead locator, e.g. --home IO91wm\n"
    "                   (default: the home location saved by the Bazvik window)\n"
    "  --json           one JSON object per line with the keys countryKey, countryName,\n"
    "                   cqZone, headingText and distanceText\n"
    "  -h, --help       show this help and exit\n"
    "      --version    show the version and exit\n"
    "\n"
    "Exit status: 0 done, 2 a reference file could not be read, 64 bad command line.\n"
    "\n"
    "Example:\n"
    "  bazvik-cli lookup --data data dl1abc\n";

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

// Options may stand anywhere before "--"; a lone "-" is a text.
std::optional<int> ParseArguments(std::span<const std::string_view> args, LookupOptions& options) {
  const CommandLineSpec grammar{kLookupName, kHelp, {"--json"}, {"--data", "--home"}};
  return ParseCommandLine(
      args, grammar,
      [&options](std::string_view name, std::string_view value) -> std::string {
        if (name == "--json") {
          options.json = true;
        } else if (name == "--data") {
          if (value.empty()) return "--data needs a folder";
          options.dataFolder = std::string(value);
        } else {
          return ReadHomeOption(value, options.home);
        }
        return {};
      },
      options.texts);
}

int LookUp(const LookupOptions& options) {
  if (options.dataFolder && ::chdir(options.dataFolder->c_str()) != 0) {
    std::fprintf(stderr, "bazvik-cli lookup: cannot use data folder '%s': %s\n",
                 options.dataFolder->c_str(), std::strerror(errno));
    return kExitLoadFailed;
  }

  StandardErrorReporter reporter(StandardErrorReporter::Caption::kLeftOut);
  Reporter* previous = SetReporter(&reporter);
  LoadCountryTable();
  LoadPrefixTable();
  SetReporter(previous);
  const bool loaded = !TheCountryTable().loadFailed && !ThePrefixTable().loadFailed;

  int status = kExitLoadFailed;
  if (loaded) {
    HomeLocation home;
    if (options.home) {
      home = *options.home;
    } else {
      LoadHomeLocation(home);
    }
    AnswerOutput output;
    BatchQuery query(home);
    status =
        AnswerEach(kLookupName, options.texts, kLineKept, output, [&](std::string_view text, bool) {
          WriteAnswer(query.Compute(text), options.json, output.text());
          output.AnswerDone();
        });
  }
  ReleasePrefixTable();
  ReleaseCountryTable();
  return status;
}

}  // namespace

int RunLookup(std::span<const std::string_view> args) {
  LookupOptions options;
  if (std::optional<int> finished = ParseArguments(args, options)) return *finished;
  return LookUp(options);
}

}  // namespace bazvik
