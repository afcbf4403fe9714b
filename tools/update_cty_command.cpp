// SPDX-License-Identifier: MIT
// bazvik-cli update-cty [--url URL] [--out DIR] [--force] [--stall-time SECONDS]: downloads a
// cty.dat, checks it with the import's own conversion, and installs it with the reference files
// made from it into the data folder as one set when its edition is newer. Every failure leaves
// the folder as it was.
#include "tools/update_cty_command.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "core/ascii_text.h"
#include "core/exit_status.h"
#include "core/os/standard_streams.h"
#include "cty/cty_conversion.h"
#include "datafolder/data_set.h"
#include "datafolder/edition_rule.h"
#include "datafolder/user_data_folder.h"
#include "tools/cli_version.h"
#include "tools/command.h"
#include "tools/error_line.h"
#include "tools/http_download.h"
#include "tools/output_folder.h"

namespace bazvik {

namespace {

namespace fs = std::filesystem;

// The source used when no --url is given; ReadOptions replaces it only for a valid --url.
constexpr std::string_view kDefaultUrl = "https://www.country-files.com/bigcty/cty.dat";
// Passed to HttpGet as DownloadLimits::maxBytes, the most the body may hold.
constexpr std::size_t kMaxDownloadBytes =
    std::size_t{5} * 1024 * 1024;  // 5 MiB; cty.dat is about 0.3 MiB
constexpr long kConnectTimeoutSeconds = 10;
// The value used when no --stall-time is given; ReadOptions overwrites it.
constexpr long kDefaultStallSeconds = 30;  // no byte for this long: the server has stalled
// The content type is upper-cased before it is compared, and only its beginning is matched, so
// "text/html; charset=utf-8" counts as HTML.
constexpr std::string_view kHtmlType = "TEXT/HTML";  // compared in capitals

constexpr OptionRule kOptions[] = {
    {"--url", OptionKind::kValued},
    {"--out", OptionKind::kValued},
    {"--force", OptionKind::kFlag},
    {"--stall-time", OptionKind::kValued},
};

constexpr std::string_view kUsage =
    "Usage: bazvik-cli update-cty [--url URL] [--out DIR] [--force] [--stall-time SECONDS]\n"
    "\n"
    "Downloads the current cty.dat country file, checks it as import-cty does (it must parse,\n"
    "name its =VERyyyymmdd edition and fit the tables), and when its edition is newer than the\n"
    "one in DIR installs cty.dat, TOLMAR.TXT, WINCTY.TXT and EDITION.TXT there as one set. The\n"
    "set it replaces is kept in DIR/previous/. When the download or a check fails, nothing in\n"
    "DIR changes.\n"
    "\n"
    "  --url URL           where to download from, http:// or https://\n"
    "                      (default: https://www.country-files.com/bigcty/cty.dat)\n"
    "  --out DIR           the data folder (default: $XDG_DATA_HOME/bazvik, or\n"
    "                      ~/.local/share/bazvik), the folder bazvik-launch starts Bazvik in\n"
    "  --force             install even when the edition is not newer than DIR's (an\n"
    "                      older one stays until bazvik-launch finds a newer installed one)\n"
    "  --stall-time SECONDS  give up when the server sends nothing for this long (default 30)\n"
    "\n"
    "A folder that shows only one of TOLMAR.TXT and WINCTY.TXT holds no edition: the new\n"
    "set repairs it.\n"
    "\n"
    "Exit status: 0 installed or already current, 64 bad command line, 65 the file failed a\n"
    "check, 69 the download failed, 73 DIR cannot be written, 74 the output could not be\n"
    "written.\n";

// Every failure is reported under the update-cty name. Callers add the outcome for the folder,
// such as "; nothing changed", and return their own exit status.
void Fail(std::string_view message) {
  CommandError(kUpdateCtyName, message);
}

// folder stays empty until ReadOptions fills it from --out or UserDataFolder. After a successful
// read it is always set, and RunUpdateCty dereferences it.
struct Options {
  std::string url{kDefaultUrl};
  std::optional<fs::path> folder;
  bool force = false;
  long stallSeconds = kDefaultStallSeconds;
};

// An error page that a server sends with status 200 (a captive portal, a moved site).
bool LooksLikeHtml(const Download& download) {
  std::string type;
  for (const char c : download.contentType) type += AsciiUpper(c);
  if (type.starts_with(kHtmlType)) return true;
  // A body whose first non-blank character is '<' is taken as markup, for example " \r\n<!DOCTYPE
  // html>". An empty or all-blank body is not HTML here and is left for ConvertCty to refuse.
  const std::size_t first = download.body.find_first_not_of(" \t\r\n");
  return first != std::string::npos && download.body[first] == '<';
}

// The options of a command line that the grammar has read.
Result<Options> ReadOptions(const ParsedCommandLine& line) {
  // Each refusal carries kExitUsage, so RunUpdateCty reports it as a bad command line.
  const auto refuse = [](std::string reason) { return Error{std::move(reason), 0, 0, kExitUsage}; };
  Options options;
  for (const GivenOption& option : line.options) {
    const std::string_view value = option.value;
    if (option.name == "--force") {
      options.force = true;
    } else if (option.name == "--url") {
      if (!value.starts_with("https://") && !value.starts_with("http://")) {
        return refuse("the URL must begin with https:// or http://");
      }
      options.url = std::string(value);
    } else if (option.name == "--out") {
      options.folder = fs::path(std::string(value));
    } else {
      // The remaining option is --stall-time. The digits must fill the whole value and come to 1
      // or more: "30s" stops at 's', "+5" is not a number to from_chars, and "-5" and "0" fall
      // below 1, so all are refused.
      const auto [end, error] =
          std::from_chars(value.data(), value.data() + value.size(), options.stallSeconds);
      if (error != std::errc() || end != value.data() + value.size() || options.stallSeconds < 1) {
        return refuse("--stall-time needs a whole number of seconds, 1 or more");
      }
    }
  }
  // When --out is absent, the default folder is used; ReadOptions refuses when there is none.
  if (!options.folder) options.folder = UserDataFolder();
  if (!options.folder) return refuse("HOME is not set: name the data folder with --out DIR");
  return options;
}

int RunUpdateCty(const ParsedCommandLine& line) {
  const Result<Options> read = ReadOptions(line);
  if (!read) return UsageError(kUpdateCtyName, read.error().message);
  const Options& options = *read;
  const fs::path& folder = *options.folder;

  DownloadLimits limits;
  limits.maxBytes = kMaxDownloadBytes;
  limits.connectTimeoutSeconds = kConnectTimeoutSeconds;
  limits.stallSeconds = options.stallSeconds;
  // A progress display is asked for only when standard error is a terminal.
  limits.showProgress = StandardErrorIsTerminal();
  limits.userAgent = std::string(kCliVersion);
  const Result<Download> fetched = HttpGet(options.url, limits);
  if (!fetched) {
    Fail("cannot download " + options.url + ": " + fetched.error().message + "; nothing changed");
    return kExitUnavailable;
  }
  const Download& download = *fetched;

  // The checks, before anything changes.
  const std::string refused = "; nothing changed";
  // This check comes before the conversion, so a web page gets its own message instead of a parse
  // error.
  if (LooksLikeHtml(download)) {
    Fail(options.url + " sent a web page, not a country file" + refused);
    return kExitDataError;
  }
  const Result<ReferenceRows> converted = ConvertCty(download.body);
  if (!converted) {
    Fail("the file from " + options.url +
         " is not a usable country file: " + converted.error().Text() + refused);
    return kExitDataError;
  }
  // A file can convert and still name no edition. Without one, StandingOf has nothing to compare,
  // so the file is refused.
  const std::string& edition = converted->summary.version;
  if (edition.empty()) {
    Fail("the file from " + options.url + " names no edition (no =VERyyyymmdd entry)" + refused);
    return kExitDataError;
  }

  // One table alone is no set: it counts as no edition, and is repaired.
  const std::string installed = InstalledEdition(folder);
  // Without --force, a file that is the same edition or older ends with status 0 and leaves the
  // folder untouched. Any other standing goes on to the installation.
  const EditionStanding standing = StandingOf(edition, installed);
  if (!options.force && standing != EditionStanding::kNewer) {
    if (standing == EditionStanding::kSame) {
      std::printf("Country data are current (%s)\n", edition.c_str());
    } else {
      std::printf("Country data are current (%s); %s offers the older %s (--force installs it)\n",
                  installed.c_str(), options.url.c_str(), edition.c_str());
    }
    return kExitOk;
  }

  // The folder is created only after every check has passed, so a failed download or check leaves
  // no new folder behind.
  if (const Result<void> made = MakeOutputFolder(folder); !made) {
    Fail(made.error().message + refused);
    return made.error().status;
  }
  // The downloaded text and its converted rows go in together, so cty.dat and the reference files
  // always belong to one edition.
  if (const Result<void> swapped =
          InstallDataSet(folder, ReferenceSetFiles(download.body, *converted));
      !swapped) {
    Fail(swapped.error().message + "; the data folder keeps its old set");
    return kExitCannotWrite;
  }
  std::printf("Installed country data %s into %s (%zu entities, %zu prefix lines)\n",
              edition.c_str(), folder.string().c_str(), converted->summary.entities,
              converted->summary.prefixLines);
  // The note about the replaced set is printed when an edition was installed before or a previous
  // set exists. When the folder had no edition, it says "no edition".
  if (!installed.empty() || fs::exists(folder / kPreviousSetName)) {
    std::printf("The set it replaced (%s) is in %s\n",
                installed.empty() ? "no edition" : installed.c_str(),
                (folder / kPreviousSetName).string().c_str());
  }
  // A non-empty result names an installed edition newer than the one just put in, as can happen
  // with --force. bazvik-launch is expected to restore that newer edition at its next start.
  if (const std::string next = EditionPutBackAtNextStart(folder, edition); !next.empty()) {
    std::printf("bazvik-launch puts the newer %s back at its next start\n", next.c_str());
  }
  return kExitOk;
}

}  // namespace

// .most = 0 makes the grammar refuse any operand before RunUpdateCty runs.
const Command kUpdateCtyCommand{{kUpdateCtyName,
                                 kUpdateCtySummary,
                                 kUsage,
                                 kOptions,
                                 {.most = 0, .wanted = "takes no operands"}},
                                RunUpdateCty};

}  // namespace bazvik
