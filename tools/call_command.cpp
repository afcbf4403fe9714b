// SPDX-License-Identifier: MIT
// bazvik-cli call [--cty FILE] [--home LAT,LON|LOCATOR] [--km] [--json] [--explain] [CALL ...]
//
// Reads cty.dat whole (--cty, or the newest edition among the per-user data folder's, the
// installed share folder's and Debian's hamradio-files'), resolves each call with CallResolver and
// prints one line per call: the entity and its values with the overrides that apply, the short and
// long path from the home location, and the rule that decided.
#include "tools/call_command.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/great_circle.h"
#include "core/home_location.h"
#include "core/number_text.h"
#include "cty/call_resolver.h"
#include "tools/answer_stream.h"
#include "tools/command.h"
#include "tools/cty_loading.h"
#include "tools/error_line.h"
#include "tools/field_writer.h"
#include "tools/home_option.h"

namespace bazvik {

namespace {

// Characters of a line of standard input that are kept; a longer line is an invalid call.
constexpr std::size_t kLineKept = 255;
constexpr std::string_view kStepSeparator = "; ";  // between the steps of --explain in TSV

constexpr std::string_view kHelp =
    "Usage: bazvik-cli call [--cty FILE] [--home LAT,LON|LOCATOR] [--km] [--json] [--explain]\n"
    "       [CALL ...]\n"
    "\n"
    "Resolves each whole callsign CALL as it is worked on the air (W1AW/4, KH6/W1AW, DL1ABC/P,\n"
    "G4ABC/MM, exact calls) by the full rules of the cty.dat country file and prints one line\n"
    "per call, separated by tabs: the call, the entity, its primary prefix, CQ zone, ITU zone,\n"
    "continent, latitude, longitude (positive WEST), UTC offset (cty.dat's sign: 5.0 is UTC-5),\n"
    "short-path heading and distance, long-path heading and distance, and the rule that\n"
    "decided. A call in no entity leaves the fields between the call and the rule empty.\n"
    "Without CALL, every line of standard input is a call.\n"
    "\n"
    "Options:\n"
    "  --cty FILE       read this cty.dat (default: the newest edition of\n"
    "                   $XDG_DATA_HOME/bazvik/cty.dat, the installed share folder's cty.dat\n"
    "                   and /usr/share/hamradio-files/cty.dat)\n"
    "  --home LAT,LON   home location in decimal degrees, latitude positive north, longitude\n"
    "                   positive WEST, e.g. --home 51.5,0.1 or --home -33.9,-151.2\n"
    "  --home LOCATOR   or the centre of a Maidenhead locator, e.g. --home IO91wm\n"
    "                   (default: the home location saved by the Bazvik window)\n"
    "  --km             distances in kilometres (default: statute miles)\n"
    "  --json           one JSON object per line with the keys call, entity, primaryPrefix,\n"
    "                   cqZone, ituZone, continent, latitude, longitude, utcOffset,\n"
    "                   shortPathHeading, shortPathDistance, longPathHeading,\n"
    "                   longPathDistance and rule (numbers as numbers; null without an entity)\n"
    "  --explain        add the steps that decided, the first naming the cty.dat read and its\n"
    "                   edition: a last column, or the key steps in JSON\n"
    "  -h, --help       show this help and exit\n"
    "      --version    show the version and exit\n"
    "\n"
    "Rules, in order (the rule column names the one that decided):\n"
    "  1. blanks trimmed, letters upper-cased; empty or other than A-Z, 0-9, / is invalid\n"
    "  2. an exact entry for the call as typed (W1AW/KG4, N2NL/MM): exact entry\n"
    "  3. /P /M /QRP /QRPP /LH /B /AE /AG after the base call stripped, exact entries again\n"
    "  4. /MM or /AM last: maritime mobile or aeronautical mobile, no entity\n"
    "  5. a one-digit suffix moves the call area (W1AW/4 is W4AW): call area 4\n"
    "  6. of two parts the shorter is the location (KH6/W1AW, W1AW/KH6): portable location KH6\n"
    "  7. the longest matching prefix, with its zone overrides: prefix DL\n"
    "  8. KG4 and three letters is the United States, not Guantanamo Bay\n"
    "  9. a call listed in a WAE-only entity and its parent is the WAE-only entity's\n"
    "Headings and distances follow the window's number rules; the long path is the heading\n"
    "plus 180 and the rest of the circumference.\n"
    "\n"
    "Exit status: 0 done, 2 the cty file could not be read, 64 bad command line, 65 malformed\n"
    "cty file, 74 standard input could not be read or the results not written.\n"
    "\n"
    "Example, from London:\n"
    "  bazvik-cli call --home 51.5,0.1 W1AW/4 KH6/DL1ABC g4abc/mm\n"
    "  W1AW/4\tUnited States\tK\t5\t8\tNA\t37.60\t91.87\t5.0\t297\t4313\t117\t20544\tcall area 4\n"
    "  KH6/DL1ABC\tHawaii\tKH6\t31\t61\tOC\t21.12\t157.48\t10.0\t338\t7230\t158\t17626\t"
    "portable location KH6\n"
    "  G4ABC/MM\t\t\t\t\t\t\t\t\t\t\t\t\tmaritime mobile\n";

struct CallOptions {
  std::optional<std::string> ctyFile;
  std::optional<HomeLocation> home;
  bool kilometres = false;
  bool json = false;
  bool explain = false;
  std::vector<std::string_view> calls;
};

constexpr OptionRule kOptions[] = {
    {"--cty", OptionKind::kValued}, {"--home", OptionKind::kValued},  {"--km", OptionKind::kFlag},
    {"--json", OptionKind::kFlag},  {"--explain", OptionKind::kFlag},
};

// The options of a command line that the grammar has read; a lone "-" is a call (an invalid one).
Result<CallOptions> ReadOptions(const ParsedCommandLine& line) {
  CallOptions options;
  for (const GivenOption& option : line.options) {
    if (option.name == "--km") {
      options.kilometres = true;
    } else if (option.name == "--json") {
      options.json = true;
    } else if (option.name == "--explain") {
      options.explain = true;
    } else if (option.name == "--cty") {
      options.ctyFile = std::string(option.value);
    } else {
      Result<HomeLocation> home = ReadHomeOption(option.value);
      if (!home) return home.error();
      options.home = *home;
    }
  }
  options.calls = line.operands;
  return options;
}

// The answers of one run, written in blocks. Everything of an answer between the call and the
// rule (the entity's values with the entry's overrides, and the paths to it) depends only on the
// entry that matched, so it is written once per entry, at its first use, and copied after that.
class AnswerWriter {
 public:
  AnswerWriter(const CallOptions& options, const CallResolver& resolver, HomeLocation home,
               std::string source, AnswerOutput& output)
      : options_(options),
        source_(std::move(source)),
        resolver_(resolver),
        paths_(resolver.file().entities.size()),
        output_(output),
        out_(output.text()) {
    // The home location goes through its text, as the window shows and then reads it.
    home_ = HomeAsDisplayed(home);
    const std::vector<CtyEntity>& entities = resolver.file().entities;
    firstEntry_.reserve(entities.size());
    std::size_t entries = 0;
    for (const CtyEntity& entity : entities) {
      firstEntry_.push_back(entries);
      entries += entity.entries.size();
    }
    middles_.resize(entries + 1);
  }

  void Answer(std::string_view call, bool cut) {
    CallAnswer answer = resolver_.Resolve(call, options_.explain);
    if (options_.explain) answer.steps.insert(answer.steps.begin(), source_);
    if (cut) {
      answer = CallAnswer{};
      answer.call = call;
      answer.rule = CallRule::kInvalid;
      answer.subject = "longer than " + std::to_string(kLineKept) + " characters";
    }
    if (options_.json) {
      WriteJson(answer);
    } else {
      WriteTsv(answer);
    }
    output_.AnswerDone();
  }

 private:
  struct Span {
    std::size_t begin = 0;
    std::size_t length = 0;  // 0 until written: a middle is never empty
  };

  const GreatCirclePaths& Paths(const CallAnswer& answer) {
    const bool ownPosition = answer.entry != nullptr && !answer.entry->overrides.latitude.empty();
    const auto compute = [&] {
      return ShortAndLongPath(
          home_, {TextToReal(answer.latitude()), TextToReal(answer.longitude())},
          options_.kilometres ? DistanceUnit::kKilometres : DistanceUnit::kMiles);
    };
    if (ownPosition) {
      overridden_ = compute();
      return overridden_;
    }
    // Most answers fall on few entities: their paths are worked out once.
    std::optional<GreatCirclePaths>& known = paths_[EntityNumber(answer)];
    if (!known) known = compute();
    return *known;
  }

  std::size_t EntityNumber(const CallAnswer& answer) const {
    return static_cast<std::size_t>(answer.entity - resolver_.file().entities.data());
  }

  // The answer's columns or members between the call and the rule, each beginning with its tab or
  // comma: from the middles written, or written now.
  std::string_view Middle(const CallAnswer& answer) {
    std::size_t slot = 0;  // the last slot is for answers without an entity
    if (answer.entity == nullptr || answer.entry == nullptr) {
      slot = middles_.size() - 1;
    } else {
      slot = firstEntry_[EntityNumber(answer)] +
             static_cast<std::size_t>(answer.entry - answer.entity->entries.data());
    }
    Span& span = middles_[slot];
    if (span.length == 0) {
      span.begin = middleTexts_.size();
      if (options_.json) {
        WriteJsonMiddle(answer);
      } else {
        WriteTsvMiddle(answer);
      }
      span.length = middleTexts_.size() - span.begin;
    }
    return std::string_view(middleTexts_).substr(span.begin, span.length);
  }

  void WriteTsvMiddle(const CallAnswer& answer) {
    TsvLine line(middleTexts_, TsvLine::Continuing{});
    if (answer.entity == nullptr) {
      line.Empty(12);
      return;
    }
    const CtyEntity& entity = *answer.entity;
    const GreatCirclePaths& paths = Paths(answer);
    line.Text(entity.name)
        .Text(entity.primaryPrefix)
        .Number(answer.cqZone())
        .Number(answer.ituZone())
        .Text(answer.continent())
        .Text(answer.latitude())
        .Text(answer.longitude())
        .Text(answer.utcOffset())
        .Number(paths.shortPath.heading)
        .Number(paths.shortPath.distance)
        .Number(paths.longPath.heading)
        .Number(paths.longPath.distance);
  }

  void WriteJsonMiddle(const CallAnswer& answer) {
    JsonLine line(middleTexts_, JsonLine::Continuing{});
    const CtyEntity* entity = answer.entity;
    const GreatCirclePaths* paths = entity != nullptr ? &Paths(answer) : nullptr;
    // Without an entity every value is null, texts and numbers alike.
    const auto value = [&](std::string_view key, auto write) {
      line.KnownOrNull(key, entity != nullptr, write);
    };
    value("entity", [&](std::string_view key) { line.Text(key, entity->name); });
    value("primaryPrefix", [&](std::string_view key) { line.Text(key, entity->primaryPrefix); });
    value("cqZone", [&](std::string_view key) { line.Number(key, answer.cqZone()); });
    value("ituZone", [&](std::string_view key) { line.Number(key, answer.ituZone()); });
    value("continent", [&](std::string_view key) { line.Text(key, answer.continent()); });
    value("latitude", [&](std::string_view key) { line.Decimal(key, answer.latitude()); });
    value("longitude", [&](std::string_view key) { line.Decimal(key, answer.longitude()); });
    value("utcOffset", [&](std::string_view key) { line.Decimal(key, answer.utcOffset()); });
    value("shortPathHeading",
          [&](std::string_view key) { line.Number(key, paths->shortPath.heading); });
    value("shortPathDistance",
          [&](std::string_view key) { line.Number(key, paths->shortPath.distance); });
    value("longPathHeading",
          [&](std::string_view key) { line.Number(key, paths->longPath.heading); });
    value("longPathDistance",
          [&](std::string_view key) { line.Number(key, paths->longPath.distance); });
  }

  void WriteTsv(const CallAnswer& answer) {
    TsvLine line(out_);
    line.Text(answer.call);
    out_ += Middle(answer);
    line.Text(answer.RuleText());
    if (options_.explain) {
      line.Text({});
      for (std::size_t i = 0; i < answer.steps.size(); ++i) {
        if (i > 0) line.More(kStepSeparator);
        line.More(answer.steps[i]);
      }
    }
    line.End();
  }

  void WriteJson(const CallAnswer& answer) {
    JsonLine line(out_);
    line.Text("call", answer.call);
    out_ += Middle(answer);
    line.Text("rule", answer.RuleText());
    if (options_.explain) line.TextArray("steps", answer.steps);
    line.End();
  }

  const CallOptions& options_;
  std::string source_;  // the first step of --explain: the file read and its edition
  const CallResolver& resolver_;
  GeoPoint home_;                                       // the home location as displayed
  std::vector<std::optional<GreatCirclePaths>> paths_;  // by entity, without position override
  GreatCirclePaths overridden_;
  std::vector<std::size_t> firstEntry_;  // by entity: the number of its first entry among all
  std::string middleTexts_;              // the middles written so far, one after another
  std::vector<Span> middles_;            // by entry number; the last for "no entity"
  AnswerOutput& output_;
  std::string& out_;  // the output's text
};

int RunCall(const ParsedCommandLine& line) {
  const Result<CallOptions> read = ReadOptions(line);
  if (!read) return UsageError(kCallName, read.error().message);
  const CallOptions& options = *read;
  std::optional<CallResolver> resolver;
  std::filesystem::path ctyFile;
  if (Result<void> loaded = LoadCty(kCallName, options.ctyFile, resolver, &ctyFile); !loaded) {
    return loaded.error().status;
  }
  const std::string& edition = resolver->file().edition;
  std::string source =
      "read " + ctyFile.string() + " (" + (edition.empty() ? "no edition" : edition) + ")";

  const HomeLocation home = GivenOrSavedHome(kCallName, options.home);
  AnswerOutput output;
  AnswerWriter writer(options, *resolver, home, std::move(source), output);
  return AnswerEach(kCallName, options.calls, kLineKept, output,
                    [&writer](std::string_view call, bool cut) { writer.Answer(call, cut); });
}

}  // namespace

const Command kCallCommand{{kCallName, kCallSummary, kHelp, kOptions, {}}, RunCall};

}  // namespace bazvik
