// SPDX-License-Identifier: MIT
// bazvik-cli need --log FILE [--log FILE ...] [--cty FILE] [--band BAND | --freq KHZ]
//                 [--mode MODE] [--json] [CALL ...]
//
// Reads the logs (read-only) and cty.dat, builds the need index and answers for each call: the
// entity and CQ zone the call resolves to, the status of each on the band and mode asked for,
// and why.
#include "tools/need_command.h"

#include <charconv>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/exit_status.h"
#include "log/log_settings.h"
#include "log/need_index.h"
#include "tools/answer_stream.h"
#include "tools/cty_loading.h"
#include "tools/error_line.h"
#include "tools/field_writer.h"
#include "tools/log_loading.h"

namespace bazvik {

namespace {

// Characters of a line of standard input that are kept; a longer line is no call.
constexpr std::size_t kLineKept = 255;

// The help text; its example lines show the nine tab-separated columns in the order the TSV branch
// of RunNeed writes them: call, entity, ADIF code, CQ zone, band, mode group, entity status, zone
// status, why.
constexpr std::string_view kHelp =
    "Usage: bazvik-cli need --log FILE [--log FILE ...] [--cty FILE] [--band BAND | --freq KHZ]\n"
    "       [--mode MODE] [--json] [CALL ...]\n"
    "\n"
    "Answers \"do I need it?\" for each callsign CALL against your log, as ADIF files (ADI or\n"
    "ADX) that are read and never written, and prints one line per call, separated by tabs:\n"
    "the call, its DXCC entity, the entity's ADIF code, its CQ zone, the band, the mode group,\n"
    "the entity's status, the zone's status, and why. Without CALL, every line of standard input\n"
    "is a call.\n"
    "\n"
    "A status is, in order of need: new one (never worked), new band, new mode, new slot (band\n"
    "and mode group), unconfirmed (entity, band or slot), confirmed, dupe (this call worked on\n"
    "this band and mode group already), or unknown: an unknown entity, band or mode is never\n"
    "\"new\", nor is a band or mode while a QSO of the entity has an unknown one. A QSO counts "
    "for\n"
    "the entity of its DXCC field, or, without one, for the entity its call resolves to today;\n"
    "a call asked about resolves through cty.dat. Confirmations that count: those named by\n"
    "Confirmations= in [Log] of the settings file, else LoTW and QSL card.\n"
    "\n"
    "Options:\n"
    "  --log FILE       an ADIF log (.adi or .adx); more than one may be given (default: the\n"
    "                   files named File1=, File2=, ... in [Log] of the settings file)\n"
    "  --cty FILE       read this cty.dat (default: as bazvik-cli call finds it)\n"
    "  --band BAND      the band as ADIF names it: 160m, 40m, 20m, 6m, 70cm, ...\n"
    "  --freq KHZ       or the frequency in kHz, e.g. 14074\n"
    "  --mode MODE      an ADIF mode or submode (CW, SSB, USB, FT8, FT4, RTTY, ...) or a mode\n"
    "                   group (CW, PHONE, DATA, IMAGE)\n"
    "  --json           one JSON object per line with the keys call, entity, dxcc, cqZone, band,\n"
    "                   mode, status, zoneStatus and why (null where unknown)\n"
    "  -h, --help       show this help and exit\n"
    "      --version    show the version and exit\n"
    "\n"
    "Exit status: 0 done, 2 the cty file could not be read, 64 bad command line, 65 malformed\n"
    "cty file, 66 a log could not be read, 74 standard input could not be read or the results\n"
    "not written.\n"
    "\n"
    "Example, with the example log of the bundled data:\n"
    "  bazvik-cli need --log data/example.adi --band 20m --mode CW DL5AA VK9XX JA2AA\n"
    "  DL5AA\tFEDERAL REPUBLIC OF GERMANY\t230\t14\t20M\tCW\tnew slot\tnew slot\tnew slot: 20 m CW "
    "(FEDERAL REPUBLIC OF GERMANY); worked DL2XYZ on 20 m FT8 on 2024-04-10, not confirmed; DL5AA "
    "resolved through cty.dat\n"
    "  VK9XX\tCHRISTMAS ISLAND\t35\t29\t20M\tCW\tnew one\tnew one\tnew one: CHRISTMAS ISLAND; "
    "VK9XX "
    "resolved through cty.dat\n"
    "  JA2AA\tJAPAN\t339\t25\t20M\tCW\tunknown\tunknown\tunknown: a QSO of JAPAN has no known "
    "band; "
    "worked JA1XYZ on unknown band CW on 2022-05-05, not confirmed (entity from cty.dat); JA2AA "
    "resolved through cty.dat\n";

// The parsed command line. band and group stay unknown when neither --band/--freq nor --mode is
// given, and are then passed on as unknown to every query; calls are views into the parsed command
// line, so they live only as long as it does.
struct NeedOptions {
  std::vector<std::string> logs;
  std::optional<std::string> ctyFile;
  BandIndex band = kUnknownBand;
  ModeGroup group = ModeGroup::kUnknown;
  bool json = false;
  std::vector<std::string_view> calls;
};

// Every option takes a value except --json; ReadOptions tests the other names in turn, and
// whatever it does not match first falls to the --mode branch.
constexpr OptionRule kOptions[] = {
    {"--log", OptionKind::kValued},  {"--cty", OptionKind::kValued},
    {"--band", OptionKind::kValued}, {"--freq", OptionKind::kValued},
    {"--mode", OptionKind::kValued}, {"--json", OptionKind::kFlag},
};

// Walks the options in command-line order, so a repeated --band, --freq, --mode or --cty keeps the
// last value while each --log adds a file. The first unreadable value ends the parse with an Error
// whose message RunNeed turns into a usage error.
Result<NeedOptions> ReadOptions(const ParsedCommandLine& line) {
  NeedOptions options;
  const DxccTables& tables = TheDxccTables();
  // These only record that the option was seen, for the check after the loop; both options write
  // options.band.
  bool band = false;
  bool freq = false;
  for (const GivenOption& option : line.options) {
    if (option.name == "--log") {
      options.logs.emplace_back(option.value);
    } else if (option.name == "--cty") {
      options.ctyFile = std::string(option.value);
    } else if (option.name == "--json") {
      options.json = true;
    } else if (option.name == "--band") {
      band = true;
      options.band = tables.BandOfName(option.value);
      if (options.band == kUnknownBand) {
        return Error{"unknown band '" + std::string(option.value) + "'"};
      }
    } else if (option.name == "--freq") {
      freq = true;
      // from_chars must consume the whole value: "14074" and "14074.5" pass, while "14074k", an
      // empty value or one with a leading space fails the ec or ptr test below.
      double kHz = 0;
      const auto end = option.value.data() + option.value.size();
      const auto parsed = std::from_chars(option.value.data(), end, kHz);
      if (parsed.ec != std::errc() || parsed.ptr != end) {
        return Error{"the frequency '" + std::string(option.value) + "' is no number of kHz"};
      }
      // Unlike --band, the band a frequency maps to is not checked here, so any number is accepted
      // whatever band comes back.
      options.band = tables.BandOfFrequency(kHz);
    } else {
      // Tried first as a group name (CW, PHONE, DATA, IMAGE), then as an ADIF mode or submode that
      // the tables place in a group, so both kinds of name end up stored as a group.
      options.group = ModeGroupOfName(option.value);
      if (options.group == ModeGroup::kUnknown)
        options.group = tables.GroupOfMode(option.value, {});
      if (options.group == ModeGroup::kUnknown) {
        return Error{"unknown mode '" + std::string(option.value) + "'"};
      }
    }
  }
  // Checked after the loop so the order of --band and --freq does not matter.
  if (band && freq) return Error{"give --band or --freq, not both"};
  options.calls = line.operands;
  return options;
}

// Parses the options, picks the logs, loads cty.dat, then the logs, builds the need index once and
// answers each call; a failing step returns its exit status before any answer is written.
int RunNeed(const ParsedCommandLine& line) {
  const Result<NeedOptions> read = ReadOptions(line);
  if (!read) return UsageError(kNeedName, read.error().message);
  const NeedOptions& options = *read;
  // Without --log, the files the settings name.
  const LogSettings settings = LoadLogSettings();
  const std::vector<std::string>& logs = options.logs.empty() ? settings.files : options.logs;
  if (logs.empty()) {
    return UsageError(kNeedName, "needs the log: --log FILE, or File1= in [Log] of BAZVIK.INI");
  }
  std::optional<CallResolver> resolver;
  if (Result<void> loaded = LoadCty(kNeedName, options.ctyFile, resolver); !loaded) {
    return loaded.error().status;
  }
  QsoLog log;
  // The resolver is loaded first because QSOs without a DXCC field count for the entity their call
  // resolves to; LoadLogs returns an exit status only on failure.
  if (std::optional<int> failed = LoadLogs(kNeedName, logs, *resolver, log)) {
    return *failed;
  }
  // Built once from the whole merged log, so every call below is answered against all files
  // together.
  const NeedIndex index(log, settings.confirmations);
  const DxccTables& tables = TheDxccTables();

  AnswerOutput output;
  // Each call, from the operands or, without any, from standard input lines of up to kLineKept
  // characters, gets one output line; the flag the callback receives is not used here.
  return AnswerEach(kNeedName, options.calls, kLineKept, output, [&](std::string_view call, bool) {
    const CallAnswer answer = resolver->Resolve(call);
    NeedTarget target;
    target.call = answer.call;
    // 0 is stored when cty.dat gave no entity; whether the entity name and code are printed is
    // decided by the tables.Entity lookup below.
    target.entity = answer.entity == nullptr ? 0 : tables.CodeOfCtyEntity(*answer.entity);
    target.cqZone = answer.cqZone();
    target.band = options.band;
    target.group = options.group;
    const NeedAnswer entityNeed = index.EntityNeed(target);
    const NeedAnswer zoneNeed = index.ZoneNeed(target);
    const DxccEntity* entity = tables.Entity(target.entity);
    const DxccBand* band = tables.Band(target.band);
    // The why text follows the entity's need, not the zone's, so it explains the entity status
    // column.
    const std::string why = index.Why(target, entityNeed);
    std::string& out = output.text();
    // An unknown group prints as an empty TSV field or a JSON null, never as a group name.
    const std::string_view mode =
        target.group == ModeGroup::kUnknown ? std::string_view() : ModeGroupName(target.group);
    if (options.json) {
      JsonLine json(out);
      json.Text("call", target.call)
          .KnownOrNull("entity", entity != nullptr,
                       [&](std::string_view key) { json.Text(key, entity->name); })
          .KnownOrNull("dxcc", entity != nullptr,
                       [&](std::string_view key) { json.Number(key, entity->code); })
          .KnownOrNull("cqZone", target.cqZone > 0,
                       [&](std::string_view key) { json.Number(key, target.cqZone); })
          .KnownOrNull("band", band != nullptr,
                       [&](std::string_view key) { json.Text(key, band->name); })
          .KnownOrNull("mode", !mode.empty(), [&](std::string_view key) { json.Text(key, mode); })
          .Text("status", NeedStatusText(entityNeed.status))
          .Text("zoneStatus", NeedStatusText(zoneNeed.status))
          .Text("why", why)
          .End();
    } else {
      // Every line has nine fields; Empty fills the missing entity name and code, or zone, so the
      // later columns keep their place.
      TsvLine tsv(out);
      tsv.Text(target.call);
      if (entity != nullptr) {
        tsv.Text(entity->name).Number(entity->code);
      } else {
        tsv.Empty(2);
      }
      // A CQ zone of 0 or less counts as unknown here, in both output forms.
      if (target.cqZone > 0) {
        tsv.Number(target.cqZone);
      } else {
        tsv.Empty(1);
      }
      tsv.Text(band != nullptr ? std::string_view(band->name) : std::string_view())
          .Text(mode)
          .Text(NeedStatusText(entityNeed.status))
          .Text(NeedStatusText(zoneNeed.status))
          .Text(why)
          .End();
    }
    // Called once per call, after its line is complete.
    output.AnswerDone();
  });
}

}  // namespace

// The empty braces give need the default operand rule, where spots sets .most = 0.
const Command kNeedCommand{{kNeedName, kNeedSummary, kHelp, kOptions, {}}, RunNeed};

}  // namespace bazvik
