// bazvik-cli lookup [--data DIR] [--home LAT,LON] [--json] [TEXT ...]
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
#include "core/number_text.h"
#include "core/prefix_query.h"
#include "core/prefix_table.h"
#include "tools/command.h"
#include "tools/command_line.h"
#include "tools/json_text.h"
#include "tools/stderr_reporter.h"

namespace {

// Characters of a line of standard input that are kept, as many as a lookup takes.
constexpr std::size_t kLineKept = 255;

constexpr const char* kHelp =
    "Usage: bazvik-cli lookup [--data DIR] [--home LAT,LON] [--json] [TEXT ...]\n"
    "\n"
    "Looks each TEXT up as the Bazvik window does and prints one line per text: the\n"
    "country key, the country's name, its CQ zone, the beam heading and the distance,\n"
    "separated by tabs. Without TEXT, every line of standard input is a text.\n"
    "\n"
    "Options:\n"
    "  --data DIR       read WINCTY.TXT and TOLMAR.TXT from DIR (default: the current folder)\n"
    "  --home LAT,LON   home location in decimal degrees, latitude positive north, longitude\n"
    "                   positive WEST, e.g. --home 51.5,0.1 or --home -33.9,-151.2\n"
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

void WriteBytes(std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

void WriteJsonString(std::string_view text) {
  std::string out;
  AppendJsonString(out, text);
  WriteBytes(out);
}

void PrintResult(const QueryResult& result, bool json) {
  const std::string_view names[] = {"countryKey", "countryName", "cqZone", "headingText",
                                    "distanceText"};
  const std::string_view texts[] = {result.countryKey.view(), result.countryName.view(),
                                    result.cqZone.view(), result.headingText.view(),
                                    result.distanceText.view()};
  if (json) WriteBytes("{");
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    if (json) {
      if (i > 0) WriteBytes(",");
      WriteJsonString(names[i]);
      WriteBytes(":");
      WriteJsonString(texts[i]);
    } else {
      // The texts go out as the window shows them, byte for byte: no quoting of a tab inside.
      if (i > 0) WriteBytes("\t");
      WriteBytes(texts[i]);
    }
  }
  WriteBytes(json ? "}\n" : "\n");
}

// Options may stand anywhere before "--"; a lone "-" is a text.
std::optional<int> ParseArguments(std::span<const std::string_view> args, LookupOptions& options) {
  const CommandLineSpec spec{kLookupName, kHelp, {"--json"}, {"--data", "--home"}};
  return ParseCommandLine(
      args, spec,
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

// One line of standard input without its line end (LF or CRLF); nothing else is taken off. Only
// its first kLineKept characters are kept: the query looks at fewer, and a line that never ends
// (binary data, /dev/zero) must not take all the memory there is.
bool ReadLine(std::string& line) {
  line.clear();
  int c = std::getc(stdin);
  if (c == EOF) return false;
  std::size_t length = 0;
  int last = EOF;
  for (; c != EOF && c != '\n'; c = std::getc(stdin)) {
    if (length < kLineKept) line += static_cast<char>(c);
    last = c;
    ++length;
  }
  // The CR of a CRLF ending is the last character kept only when the line fitted.
  if (c == '\n' && last == '\r' && length <= kLineKept) line.pop_back();
  return true;
}

int LookUp(const LookupOptions& options) {
  if (options.dataFolder && ::chdir(options.dataFolder->c_str()) != 0) {
    std::fprintf(stderr, "bazvik-cli lookup: cannot use data folder '%s': %s\n",
                 options.dataFolder->c_str(), std::strerror(errno));
    return kExitLoadFailed;
  }

  StderrReporter reporter;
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
    if (!options.texts.empty()) {
      for (std::string_view text : options.texts) {
        PrintResult(ComputeQueryResult(text, home), options.json);
      }
    } else {
      std::string line;
      while (ReadLine(line)) {
        PrintResult(ComputeQueryResult(line, home), options.json);
        // Someone may be typing, or a program waiting for each answer before the next question.
        std::fflush(stdout);
      }
    }
    status = kExitOk;
    if (std::ferror(stdin)) {
      std::fprintf(stderr, "bazvik-cli lookup: cannot read standard input: %s\n",
                   std::strerror(errno));
      status = kExitIoFailed;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
      std::fprintf(stderr, "bazvik-cli lookup: cannot write the results: %s\n",
                   std::strerror(errno));
      status = kExitIoFailed;
    }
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
