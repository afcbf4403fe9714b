// SPDX-License-Identifier: MIT
// bazvik-cli log summary|check [--log FILE ...] [--cty FILE] [FILE ...]
//
// summary: the DXCC entities and CQ zones worked and confirmed, per band and mode group, as an
// award table. check: what reading the logs met, one finding a line, without changing them.
#include "tools/log_command.h"

#include <optional>
#include <string>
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

constexpr std::string_view kHelp =
    "Usage: bazvik-cli log summary|check [--log FILE ...] [--cty FILE] [FILE ...]\n"
    "\n"
    "Reads your ADIF logs (ADI or ADX), named as FILE or with --log FILE, and never writes them.\n"
    "\n"
    "summary prints the number of QSOs read, then the DXCC entities and then the CQ zones worked\n"
    "and confirmed as an award table, separated by tabs: a row for each band that has QSOs and\n"
    "one for all, a column for each mode group (CW, PHONE, DATA, IMAGE) and one for all, each\n"
    "cell as worked/confirmed. The confirmations that count are those named by Confirmations=\n"
    "in [Log] of the settings file, else LoTW and QSL card.\n"
    "\n"
    "check prints what reading met, one finding a line, separated by tabs: the file, the line,\n"
    "the call, and what: a record skipped and why, a DXCC field that differs from the entity\n"
    "the call resolves to today (the field counts), a deleted entity, an entity, band or mode\n"
    "that is unknown, a file that changed while it was read. It explains and never rewrites.\n"
    "\n"
    "Options:\n"
    "  --log FILE       an ADIF log (.adi or .adx); more than one may be given (default: the\n"
    "                   files named File1=, File2=, ... in [Log] of the settings file)\n"
    "  --cty FILE       read this cty.dat (default: as bazvik-cli call finds it)\n"
    "  -h, --help       show this help and exit\n"
    "      --version    show the version and exit\n"
    "\n"
    "Exit status: 0 done, 2 the cty file could not be read, 64 bad command line, 65 malformed\n"
    "cty file, 66 a log could not be read, 74 the results could not be written.\n"
    "\n"
    "Example, with the example log of the bundled data:\n"
    "  bazvik-cli log summary data/example.adi\n"
    "  QSOs\t5\n"
    "  DXCC\tCW\tPHONE\tDATA\tIMAGE\tall\n"
    "  40M\t1/1\t0/0\t0/0\t0/0\t1/1\n"
    "  20M\t0/0\t1/1\t2/0\t0/0\t3/1\n"
    "  all\t2/1\t1/1\t2/0\t0/0\t4/2\n"
    "  WAZ\tCW\tPHONE\tDATA\tIMAGE\tall\n"
    "  40M\t1/1\t0/0\t0/0\t0/0\t1/1\n"
    "  20M\t0/0\t1/1\t2/0\t0/0\t3/1\n"
    "  all\t2/1\t1/1\t2/0\t0/0\t4/2\n"
    "  bazvik-cli log check data/example.adi\n"
    "  data/example.adi\t6\tJA1XYZ\tunknown band: BAND '?\?\?', FREQ '0'\n";

// Only these two are valued options; ReadOptions relies on that, taking any option not named --log
// for --cty.
constexpr OptionRule kOptions[] = {
    {"--log", OptionKind::kValued},
    {"--cty", OptionKind::kValued},
};

// What the command line asked for: check rather than summary, the logs in the order given, and a
// cty file when named.
struct LogOptions {
  bool check = false;
  std::vector<std::string> logs;
  std::optional<std::string> ctyFile;
};

// The first operand chooses the subcommand and is not a log. Logs named with --log come first,
// then the remaining operands in their order. When --cty is given more than once, the last one
// wins.
Result<LogOptions> ReadOptions(const ParsedCommandLine& line) {
  LogOptions options;
  if (line.operands.empty() || (line.operands[0] != "summary" && line.operands[0] != "check")) {
    return Error{"needs summary or check"};
  }
  options.check = line.operands[0] == "check";
  for (const GivenOption& option : line.options) {
    if (option.name == "--log") {
      options.logs.emplace_back(option.value);
    } else {
      options.ctyFile = std::string(option.value);
    }
  }
  for (std::size_t i = 1; i < line.operands.size(); ++i) {
    options.logs.emplace_back(line.operands[i]);
  }
  return options;
}

// The columns in order. kUnknown stands last for the column of all groups: the heading writes
// "all" for it, and it is passed to the counts like any other group.
constexpr ModeGroup kGroups[] = {ModeGroup::kCw, ModeGroup::kPhone, ModeGroup::kData,
                                 ModeGroup::kImage, ModeGroup::kUnknown};

// Writes one award table: a heading row, a row for each band that has at least one QSO in `log`,
// then the row of all bands. `zones` picks CQ zone counts over entity counts.
void Table(std::string& out, std::string_view title, const NeedIndex& index, const QsoLog& log,
           bool zones) {
  const DxccTables& tables = TheDxccTables();
  const auto count = [&](BandIndex band, ModeGroup group, bool confirmed) {
    return zones ? index.CountZones(band, group, confirmed)
                 : index.CountEntities(band, group, confirmed);
  };
  // "worked/confirmed"
  const auto cell = [&](TsvLine& line, BandIndex band, ModeGroup group) {
    // Writes a cell such as "2/1": worked first, then confirmed.
    line.Number(count(band, group, false)).More("/").More(std::to_string(count(band, group, true)));
  };
  TsvLine heading(out);
  heading.Text(title);
  for (ModeGroup group : kGroups) {
    heading.Text(group == ModeGroup::kUnknown ? std::string_view("all") : ModeGroupName(group));
  }
  heading.End();
  // One slot per band index from 0 through bands().size(), so a QSO's band must lie in that range.
  std::vector<bool> used(tables.bands().size() + 1, false);
  for (const Qso& qso : log.qsos()) used[qso.band] = true;
  // A row for each band that has QSOs, then the row of all bands.
  for (std::size_t band = 0; band <= tables.bands().size(); ++band) {
    // kUnknownBand never gets a row of its own; it is passed for the all row instead.
    if (band == kUnknownBand || !used[band]) continue;
    const auto bandIndex = static_cast<BandIndex>(band);
    TsvLine row(out);
    row.Text(tables.Band(bandIndex)->name);
    for (ModeGroup group : kGroups) cell(row, bandIndex, group);
    row.End();
  }
  TsvLine all(out);
  all.Text("all");
  for (ModeGroup group : kGroups) cell(all, kUnknownBand, group);
  all.End();
}

// Order matters: the cty file is loaded before any log, because the resolver resolves calls while
// the logs are read and while check audits them. The summary is written only after every file has
// gone into the one QsoLog.
int RunLog(const ParsedCommandLine& line) {
  const Result<LogOptions> read = ReadOptions(line);
  if (!read) return UsageError(kLogName, read.error().message);
  const LogOptions& options = *read;
  // Without FILE or --log, the files the settings name.
  const LogSettings settings = LoadLogSettings();
  // The settings' files are used only when the command line names no log at all.
  const std::vector<std::string>& logs = options.logs.empty() ? settings.files : options.logs;
  if (logs.empty()) {
    return UsageError(kLogName,
                      "needs the log: FILE, --log FILE, or File1= in [Log] of BAZVIK.INI");
  }
  std::optional<CallResolver> resolver;
  // LoadCty fills `resolver` and reports its own failure; its status is passed on as the exit
  // status.
  if (Result<void> loaded = LoadCty(kLogName, options.ctyFile, resolver); !loaded) {
    return loaded.error().status;
  }
  const DxccTables& tables = TheDxccTables();

  QsoLog log;
  AnswerOutput output;
  std::string& out = output.text();
  // Each file is read by its own LoadLogs call, so reads.front() is that file's record, and
  // check's findings stay grouped by file. The QsoLog gathers the QSOs of all files.
  for (const std::string& file : logs) {
    std::vector<LogFileRead> reads;
    QsoFunction audit;
    if (options.check) {
      // Runs for each QSO as it is read. Each finding is one line of file, record line, call and
      // text, and each is handed to the output as a finished answer at once.
      audit = [&](const AdifRecord& record, const Qso& qso) {
        const auto finding = [&](const std::string& what) {
          TsvLine(out).Text(file).Number(record.line).Text(log.Call(qso)).Text(what).End();
          output.AnswerDone();
        };
        const CallAnswer today = resolver->Resolve(log.Call(qso));
        // 0 when today's resolution finds no entity; the comparison below is then skipped.
        const int resolved = today.entity == nullptr ? 0 : tables.CodeOfCtyEntity(*today.entity);
        const DxccEntity* entity = tables.Entity(qso.entity);
        // Only a DXCC code taken from the log's own field is compared with today's resolution. The
        // log's code is kept, as the finding says.
        if (qso.entitySource == EntitySource::kLog && resolved != 0 && resolved != qso.entity) {
          finding("DXCC " + std::to_string(qso.entity) + " (" + entity->name +
                  ") differs from today's " + std::to_string(resolved) + " (" +
                  tables.Entity(resolved)->name + "); the DXCC field counts");
        }
        if (entity != nullptr && entity->deleted) {
          finding("deleted entity " + std::to_string(entity->code) + " (" + entity->name + ")");
        }
        if (qso.entitySource == EntitySource::kUnknown) {
          finding(record.Has(AdifField::kDxcc)
                      ? "unknown entity: DXCC '" + std::string(record.Get(AdifField::kDxcc)) + "'"
                      : "unknown entity: the call resolves to none");
        }
        if (qso.band == kUnknownBand) {
          finding("unknown band: BAND '" + std::string(record.Get(AdifField::kBand)) + "', FREQ '" +
                  std::string(record.Get(AdifField::kFreq)) + "'");
        }
        if (qso.group == ModeGroup::kUnknown) {
          finding("unknown mode: MODE '" + std::string(record.Get(AdifField::kMode)) +
                  "', SUBMODE '" + std::string(record.Get(AdifField::kSubmode)) + "'");
        }
      };
    }
    if (std::optional<int> failed = LoadLogs(kLogName, {file}, *resolver, log, &reads, audit)) {
      return *failed;
    }
    if (!options.check) continue;
    const LogFileRead& done = reads.front();
    for (const AdifProblem& problem : done.tally.problems) {
      // Empty(1) leaves the call column blank; a problem belongs to a record, not to a QSO.
      TsvLine(out).Text(file).Number(problem.line).Empty(1).Text(problem.what).End();
    }
    // The tally keeps fewer problems than records skipped; the rest are counted in one line. With
    // 12 skipped and 10 problems kept, this writes "2 more records skipped".
    if (done.tally.skipped > done.tally.problems.size()) {
      const std::size_t more = done.tally.skipped - done.tally.problems.size();
      // Empty(2) leaves both the line and the call columns blank, as the line concerns the whole
      // file.
      TsvLine(out).Text(file).Empty(2).Text(std::to_string(more) + " more records skipped").End();
    }
    if (done.changedWhileRead) {
      TsvLine(out).Text(file).Empty(2).Text("the file changed while it was read").End();
    }
  }
  if (!options.check) {
    // Built from the whole log after every file has been read; the confirmations that count come
    // from the settings.
    const NeedIndex index(log, settings.confirmations);
    TsvLine(out).Text("QSOs").Number(static_cast<std::int64_t>(log.size())).End();
    Table(out, "DXCC", index, log, false);
    Table(out, "WAZ", index, log, true);
  }
  // Lines left unwritten so far go out here; a failed write gives the output error's status.
  if (!output.Flush()) return OutputError(kLogName, output.error());
  return kExitOk;
}

}  // namespace

// The grammar wants at least one operand (the subcommand) and takes any number after it as logs.
const Command kLogCommand{
    {kLogName, kLogSummary, kHelp, kOptions, {1, kAnyNumber, "needs summary or check"}}, RunLog};

}  // namespace bazvik
