// SPDX-License-Identifier: MIT
// bazvik-cli spots [--cluster HOST:PORT --login CALL] [--home LAT,LON|LOCATOR] [--cty FILE]
//                  [--log FILE ...] [--json]
//
// Reads spot lines (live/dx_spot.h) from standard input, or from a DX cluster it logs in to
// (live/cluster_connection.h), and writes one line for each spot with its annotation
// (live/spot_annotation.h) and, with the operator's log, its need (log/need_index.h); whatever
// is no spot is passed over without a word.
#include "tools/spots_command.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "core/exit_status.h"
#include "core/home_location.h"
#include "live/cluster_connection.h"
#include "live/cluster_session.h"
#include "live/dx_spot.h"
#include "live/spot_annotation.h"
#include "log/heard_target.h"
#include "log/log_settings.h"
#include "log/need_index.h"
#include "log/qso_log.h"
#include "tools/answer_stream.h"
#include "tools/cty_loading.h"
#include "tools/error_line.h"
#include "tools/field_writer.h"
#include "tools/home_option.h"
#include "tools/log_loading.h"

namespace bazvik {

namespace {

// The help text; its TSV column list is the order WriteTsv writes, with the need column last and
// only when a log is loaded.
constexpr std::string_view kHelp =
    "Usage: bazvik-cli spots [--cluster HOST:PORT --login CALL] [--home LAT,LON|LOCATOR]\n"
    "       [--cty FILE] [--log FILE ...] [--json]\n"
    "\n"
    "Reads DX-cluster spot lines from standard input, or from the cluster at HOST:PORT, and\n"
    "prints one line for each spot as it arrives, separated by tabs: the time (HHMM UTC), the\n"
    "date (of a sh/dx listing line; empty otherwise), frequency in kHz, band, DX call, entity,\n"
    "primary prefix, CQ zone, ITU zone, continent, the position used (entity), latitude and\n"
    "longitude (positive WEST), short-path heading and distance, long-path heading and\n"
    "distance (statute miles), the sun at the DX station now (day, grey line or night), the\n"
    "spotter, the spotter's locator and the comment. A DX call in no entity leaves the fields\n"
    "from the entity to the sun empty. Lines that are no spot, and lines longer than 1024\n"
    "bytes, are passed over.\n"
    "\n"
    "With your log (--log, or the files the settings name) one more column follows the\n"
    "comment: the need of the DX call's entity on the spot's band in the mode group the comment\n"
    "names (CW, FT8, SSB, ...), as bazvik-cli need says it: new one, new band, new mode, new\n"
    "slot, unconfirmed, confirmed, dupe or unknown (a spot whose comment names no mode is\n"
    "unknown unless the entity is a new one).\n"
    "\n"
    "Spot lines are read in the forms clusters send them:\n"
    "  DX de W3LPL:     14025.0  VP8LP        CW 12 dB 25 WPM CQ             1234Z FN20\n"
    "  14025.0  VP8LP       13-Dec-2026 1234Z  CW 12 dB 25 WPM CQ            <W3LPL>\n"
    "with Reverse Beacon Network spotters (W3LPL-#), BEL bytes and colour escapes. The locator\n"
    "after the time of a DX de line is the spotter's: it is printed as such and never taken\n"
    "for the DX station's position, which is its entity's (cty.dat's whole-call rules, as\n"
    "bazvik-cli call resolves it).\n"
    "\n"
    "Options:\n"
    "  --cluster HOST:PORT  read the spots of this DX cluster over TCP instead of standard\n"
    "                   input, such as dxc.example.org:7300 or [::1]:7300; needs --login\n"
    "  --login CALL     the call to log in with (letters, digits, '/' and '-'), sent when the\n"
    "                   cluster asks for it or 3 seconds after the connection; nothing else is\n"
    "                   ever sent to the cluster\n"
    "  --home LAT,LON   home location in decimal degrees, latitude positive north, longitude\n"
    "                   positive WEST, e.g. --home 51.5,0.1 or --home -33.9,-151.2\n"
    "  --home LOCATOR   or the centre of a Maidenhead locator, e.g. --home IO91wm\n"
    "                   (default: the home location saved by the Bazvik window)\n"
    "  --cty FILE       read this cty.dat (default: the newest edition of\n"
    "                   $XDG_DATA_HOME/bazvik/cty.dat, the installed share folder's cty.dat\n"
    "                   and /usr/share/hamradio-files/cty.dat)\n"
    "  --log FILE       an ADIF log (.adi or .adx), read and never written; more than one may be\n"
    "                   given (default: the files named File1=, File2=, ... in [Log] of the\n"
    "                   settings file; with none, no need column)\n"
    "  --json           one JSON object per line with the keys time, date, frequency, band,\n"
    "                   dxCall, entity, primaryPrefix, cqZone, ituZone, continent, position,\n"
    "                   latitude, longitude, shortPathHeading, shortPathDistance,\n"
    "                   longPathHeading, longPathDistance, sun, spotter, spotterLocator and\n"
    "                   comment (numbers as numbers; null without an entity), and with a log\n"
    "                   need\n"
    "  -h, --help       show this help and exit\n"
    "      --version    show the version and exit\n"
    "\n"
    "Each line goes out as soon as its spot is read. From a cluster the command runs until the\n"
    "cluster closes the connection.\n"
    "\n"
    "Exit status: 0 standard input ended, 2 the cty file could not be read, 64 bad command\n"
    "line, 65 malformed cty file, 66 a log could not be read, 69 the cluster could not be\n"
    "reached or closed the connection, 74 standard input could not be read or the results not\n"
    "written.\n"
    "\n"
    "Examples:\n"
    "  printf 'DX de W3LPL: 14025.0 VP8LP CW 1234Z\\n' | bazvik-cli spots --home FM19\n"
    "  bazvik-cli spots --cluster dxc.example.org:7300 --login N0CALL --json\n"
    "  bazvik-cli spots --log data/example.adi < spots.txt\n";

// Every option takes a value except --json; ReadOptions treats any name it does not match first as
// --login.
constexpr OptionRule kOptions[] = {
    {"--cluster", OptionKind::kValued}, {"--login", OptionKind::kValued},
    {"--home", OptionKind::kValued},    {"--cty", OptionKind::kValued},
    {"--log", OptionKind::kValued},     {"--json", OptionKind::kFlag},
};

// cluster and login are given together or not at all, which ReadOptions enforces; an empty login
// means --login was not given. A missing home is filled from the saved one in RunSpots.
struct SpotsOptions {
  std::optional<ClusterAddress> cluster;
  std::string login;
  std::optional<HomeLocation> home;
  std::optional<std::string> ctyFile;
  std::vector<std::string> logs;
  bool json = false;
};

// Reads the options in command-line order, the last of a repeated valued option winning except
// --log, which adds a file. Errors for --cluster, --login and their pairing carry kExitUsage; a
// bad --home returns the error ReadHomeOption made.
Result<SpotsOptions> ReadOptions(const ParsedCommandLine& line) {
  SpotsOptions options;
  for (const GivenOption& option : line.options) {
    if (option.name == "--json") {
      options.json = true;
    } else if (option.name == "--cty") {
      options.ctyFile = std::string(option.value);
    } else if (option.name == "--log") {
      options.logs.emplace_back(option.value);
    } else if (option.name == "--home") {
      Result<HomeLocation> home = ReadHomeOption(option.value);
      if (!home) return home.error();
      options.home = *home;
    } else if (option.name == "--cluster") {
      options.cluster = ParseClusterAddress(option.value);
      if (!options.cluster) {
        return Error{"--cluster: '" + std::string(option.value) +
                         "' will not do: " + std::string(kClusterAddressFormHint),
                     0, 0, kExitUsage};
      }
    } else {
      // The login call is checked here, before any connection, against the form IsLoginCall
      // accepts.
      if (!IsLoginCall(option.value)) {
        return Error{"--login: " + std::string(kLoginCallFormHint), 0, 0, kExitUsage};
      }
      options.login = std::string(option.value);
    }
  }
  // The pairing is checked after the loop so the two options may come in any order.
  if (options.cluster && options.login.empty()) {
    return Error{"--cluster needs --login CALL", 0, 0, kExitUsage};
  }
  if (!options.cluster && !options.login.empty()) {
    return Error{"--login needs --cluster HOST:PORT", 0, 0, kExitUsage};
  }
  return options;
}

// The answers of one run.
class SpotWriter {
 public:
  // `needs` (may be null: no log) answers the need column.
  SpotWriter(const SpotsOptions& options, const SpotAnnotator& annotator, const NeedIndex* needs,
             AnswerOutput& output)
      : options_(options),
        annotator_(annotator),
        needs_(needs),
        output_(output),
        out_(output.text()) {}

  // Annotates the spot `line` holds and writes it; false when it holds none.
  bool Answer(std::string_view line) {
    // A line that is no spot returns false with nothing written and no AnswerDone, so the output
    // gains nothing for it.
    const std::optional<DxSpot> spot = ReadSpotLine(line);
    if (!spot) return false;
    // The clock is read for each spot and floored to whole seconds, so the sun column describes
    // the moment the spot is processed, not the spot's own HHMM time.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const SpotAnnotation annotation = annotator_.Annotate(*spot, now);
    std::optional<NeedStatus> need;
    // With a log, the entity need is asked for the spot's call as the annotation resolved it, on
    // its frequency, in the mode group GroupOfComment finds in the comment.
    if (needs_ != nullptr) {
      need = needs_
                 ->EntityNeed(HeardTarget(spot->dxCall, annotation.answer, spot->frequencyKHz,
                                          GroupOfComment(spot->comment)))
                 .status;
    }
    if (options_.json) {
      WriteJson(*spot, annotation, need);
    } else {
      WriteTsv(*spot, annotation, need);
    }
    // Marks the answer done only when a line was written.
    output_.AnswerDone();
    return true;
  }

 private:
  // Writes 21 fields, plus the need as a 22nd when a log is loaded: five from the spot, thirteen
  // from the entity's annotation, then spotter, locator and comment.
  void WriteTsv(const DxSpot& spot, const SpotAnnotation& a, std::optional<NeedStatus> need) {
    TsvLine line(out_);
    line.Text(spot.time).Text(spot.date).Text(spot.frequency).Text(spot.band).Text(spot.dxCall);
    const CtyEntity* entity = a.answer.entity;
    if (entity != nullptr) {
      // With an entity, a missing sun state still leaves its field, empty, so the column count
      // does not change.
      line.Text(entity->name)
          .Text(entity->primaryPrefix)
          .Number(a.answer.cqZone())
          .Number(a.answer.ituZone())
          .Text(a.answer.continent())
          .Text(a.PositionText())
          .Text(DegreesText(a.place.latitude))
          .Text(DegreesText(a.place.longitude))
          .Number(a.paths.shortPath.heading)
          .Number(a.paths.shortPath.distance)
          .Number(a.paths.longPath.heading)
          .Number(a.paths.longPath.distance)
          .Text(a.sun ? SunStateText(*a.sun) : "");
    } else {
      // Thirteen empty fields stand for entity, prefix, CQ and ITU zone, continent, position,
      // latitude, longitude, the two headings and distances, and the sun, keeping spotter and
      // comment in their columns.
      line.Empty(13);
    }
    line.Text(spot.spotter).Text(spot.spotterLocator).Text(spot.comment);
    // Without a log the line ends after the comment, so the field count shows whether a log was
    // used.
    if (need) line.Text(NeedStatusText(*need));
    line.End();
  }

  // Keys come in the same order as the TSV columns; the spot's own keys are always present, while
  // the annotation's become null without an entity.
  void WriteJson(const DxSpot& spot, const SpotAnnotation& a, std::optional<NeedStatus> need) {
    JsonLine line(out_);
    // The frequency, written as text in the TSV, goes through Decimal here.
    line.Text("time", spot.time)
        .Text("date", spot.date)
        .Decimal("frequency", spot.frequency)
        .Text("band", spot.band)
        .Text("dxCall", spot.dxCall);
    const CtyEntity* entity = a.answer.entity;
    // Without an entity every value of the annotation is null, texts and numbers alike.
    const auto value = [&](std::string_view key, auto write) {
      // Every value() call shares this one entity test, so the twelve keys below are either all
      // written or all null.
      line.KnownOrNull(key, entity != nullptr, write);
    };
    value("entity", [&](std::string_view key) { line.Text(key, entity->name); });
    value("primaryPrefix", [&](std::string_view key) { line.Text(key, entity->primaryPrefix); });
    value("cqZone", [&](std::string_view key) { line.Number(key, a.answer.cqZone()); });
    value("ituZone", [&](std::string_view key) { line.Number(key, a.answer.ituZone()); });
    value("continent", [&](std::string_view key) { line.Text(key, a.answer.continent()); });
    value("position", [&](std::string_view key) { line.Text(key, a.PositionText()); });
    // Latitude and longitude go through DegreesText and NumberText, so the JSON number carries the
    // same digits as the TSV field.
    value("latitude",
          [&](std::string_view key) { line.NumberText(key, DegreesText(a.place.latitude)); });
    value("longitude",
          [&](std::string_view key) { line.NumberText(key, DegreesText(a.place.longitude)); });
    value("shortPathHeading",
          [&](std::string_view key) { line.Number(key, a.paths.shortPath.heading); });
    value("shortPathDistance",
          [&](std::string_view key) { line.Number(key, a.paths.shortPath.distance); });
    value("longPathHeading",
          [&](std::string_view key) { line.Number(key, a.paths.longPath.heading); });
    value("longPathDistance",
          [&](std::string_view key) { line.Number(key, a.paths.longPath.distance); });
    // The sun needs two conditions, an entity and a sun state, so it is written outside the value
    // helper.
    if (entity != nullptr && a.sun) {
      line.Text("sun", SunStateText(*a.sun));
    } else {
      line.Null("sun");
    }
    line.Text("spotter", spot.spotter)
        .Text("spotterLocator", spot.spotterLocator)
        .Text("comment", spot.comment);
    // The need key is left out, not set to null, when no log is loaded.
    if (need) line.Text("need", NeedStatusText(*need));
    line.End();
  }

  // The writer holds only references and a pointer: the options, annotator, index and output must
  // outlive it, as they do in RunSpots.
  const SpotsOptions& options_;
  const SpotAnnotator& annotator_;
  const NeedIndex* needs_;
  AnswerOutput& output_;
  // Bound to output.text() once at construction; every line is written into that same string.
  std::string& out_;  // the output's text
};

// Spots from the cluster until it closes the connection: each line written and flushed at once.
int FromCluster(const SpotsOptions& options, SpotWriter& writer, AnswerOutput& output) {
  // The stop source lets the line callback end the session when writing fails.
  std::stop_source stop;
  bool writeFailed = false;
  const Result<void> session = RunClusterSession(
      *options.cluster, options.login,
      [&](std::string_view line) {
        // Only a line that was a spot is flushed, at once, so each answer reaches the reader as
        // its spot arrives; a failed flush records the failure and asks the session to stop.
        if (writer.Answer(line) && !output.Flush()) {
          writeFailed = true;
          stop.request_stop();
        }
      },
      stop.get_token());
  // A final flush catches anything still held; an output failure is reported before, and instead
  // of, any session error.
  if (writeFailed || !output.Flush()) {
    return OutputError(kSpotsName, output.error());
  }
  // A session that ended with an error gives kExitUnavailable after its message.
  if (!session) {
    CommandError(kSpotsName, session.error().message);
    return kExitUnavailable;
  }
  return kExitOk;
}

// Loads cty.dat, then the optional log, home and annotator; the one writer serves either input,
// the cluster or standard input.
int RunSpots(const ParsedCommandLine& line) {
  const Result<SpotsOptions> read = ReadOptions(line);
  if (!read) return UsageError(kSpotsName, read.error().message);
  const SpotsOptions& options = *read;
  std::optional<CallResolver> resolver;
  // The resolver is loaded before the logs because LoadLogs takes it.
  if (Result<void> loaded = LoadCty(kSpotsName, options.ctyFile, resolver); !loaded) {
    return loaded.error().status;
  }

  // The log: the files given, else those the settings name; with none, no need column.
  const LogSettings logSettings = LoadLogSettings();
  const std::vector<std::string>& logs = options.logs.empty() ? logSettings.files : options.logs;
  // log stays alive for the rest of the run alongside the index built from it.
  QsoLog log;
  std::optional<NeedIndex> needs;
  // No logs at all is not an error here, unlike in need; the need column is then left out.
  if (!logs.empty()) {
    if (std::optional<int> failed = LoadLogs(kSpotsName, logs, *resolver, log)) return *failed;
    needs.emplace(log, logSettings.confirmations);
  }

  // The --home value when given, else the home GivenOrSavedHome finds for the command.
  const HomeLocation home = GivenOrSavedHome(kSpotsName, options.home);
  const SpotAnnotator annotator(*resolver, home);
  AnswerOutput output;
  // The index is passed as a pointer so that null can mean no log.
  SpotWriter writer(options, annotator, needs ? &*needs : nullptr, output);
  // With --cluster, standard input is never read.
  if (options.cluster) return FromCluster(options, writer, output);
  // Standard input: the answers go out before every read that may wait, so a spot piped in
  // from a live source is printed as soon as its line has come.
  return AnswerEach(kSpotsName, {}, kSpotLineMaxBytes, output,
                    [&writer](std::string_view text, bool cut) {
                      // A line for which AnswerEach passes cut is skipped whole, matching the
                      // help's rule that over-long lines are passed over; Answer's result is not
                      // needed here.
                      if (!cut) writer.Answer(text);
                    });
}

}  // namespace

// Operands are refused: .most = 0, with the message given in wanted.
const Command kSpotsCommand{
    {kSpotsName, kSpotsSummary, kHelp, kOptions, {.most = 0, .wanted = "takes no operands"}},
    RunSpots};

}  // namespace bazvik
