// SPDX-License-Identifier: MIT
#include "log/qso_log.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <system_error>

#include "core/ascii_text.h"
#include "core/os/system_file.h"
#include "core/os/utf8_path.h"

namespace bazvik {

namespace {

// Each text is cut to this cap, so its length fits the uint8_t length fields of Qso.
constexpr std::size_t kMaxTextBytes = 255;

// `text` trimmed, cut to kMaxTextBytes and upper-cased.
std::string UpperText(std::string_view text) {
  // The text is trimmed first and then cut, so leading blanks do not use up the byte budget.
  return UpperCased(TrimBlanks(text).substr(0, kMaxTextBytes));
}

// The number of a text of `digits` decimal digits, or -1.
long DigitsValue(std::string_view text, std::size_t digits) {
  // Reads only the first `digits` characters and ignores the rest, so a 6-digit HHMMSS time read
  // with 4 digits gives HHMM. A shorter text, or a non-digit among those characters, gives -1.
  if (text.size() < digits) return -1;
  long value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Only a single Y or V, in either case, after trimming counts as received; "YES" does not.
bool Confirmed(std::string_view text) {
  text = TrimBlanks(text);
  return text.size() == 1 && (text[0] == 'Y' || text[0] == 'y' || text[0] == 'V' || text[0] == 'v');
}

}  // namespace

// A function-local static, so one shared instance exists, built on the first call.
LogFileSlots& TheLogFileSlots() {
  static LogFileSlots slots;
  return slots;
}

// Parses one record into a compact Qso. Its texts go into the shared arena, and the mode name is
// interned in modeNames_.
void QsoLog::Add(const AdifRecord& record, const CallResolver* resolver) {
  const DxccTables& tables = TheDxccTables();
  Qso qso;
  const std::string call = UpperText(record.Get(AdifField::kCall));
  const std::string grid = UpperText(record.Get(AdifField::kGridsquare));
  const std::string vucc = UpperText(record.Get(AdifField::kVuccGrids));
  // The three texts are stored back to back (call, grid, VUCC grids) from this offset. Call, Grid
  // and VuccGrids cut them out again with the stored lengths, so the order of the appends below
  // must match.
  qso.text = static_cast<std::uint32_t>(arena_.size());
  qso.callLength = static_cast<std::uint8_t>(call.size());
  qso.gridLength = static_cast<std::uint8_t>(grid.size());
  qso.vuccLength = static_cast<std::uint8_t>(vucc.size());
  arena_ += call;
  arena_ += grid;
  arena_ += vucc;

  // The band comes from its name first. Failing that, the frequency in MHz is multiplied by 1000
  // for BandOfFrequency, so 14.074 becomes 14074. An unparsable frequency leaves the band unknown.
  qso.band = tables.BandOfName(record.Get(AdifField::kBand));
  if (qso.band == kUnknownBand) {
    const std::string_view freq = TrimBlanks(record.Get(AdifField::kFreq));
    double mhz = 0;
    if (std::from_chars(freq.data(), freq.data() + freq.size(), mhz).ec == std::errc()) {
      qso.band = tables.BandOfFrequency(mhz * 1000.0);
    }
  }

  const std::string mode = UpperText(record.Get(AdifField::kMode));
  const std::string submode = UpperText(record.Get(AdifField::kSubmode));
  qso.group = tables.GroupOfMode(mode, submode);
  // The submode, when present, is the shown mode name. The name list is capped at 0xFFFF entries,
  // so an index always fits the uint16_t mode field.
  const std::string& modeName = submode.empty() ? mode : submode;
  auto found = std::find(modeNames_.begin(), modeNames_.end(), modeName);
  if (found == modeNames_.end() && modeNames_.size() < 0xFFFF) {
    modeNames_.push_back(modeName);
    found = modeNames_.end() - 1;
  }
  qso.mode = static_cast<std::uint16_t>(found == modeNames_.end() ? 0 : found - modeNames_.begin());

  // A date that does not start with 8 digits is stored as 0. A time above 2359, such as 2400, is
  // stored as 0, like an unreadable one.
  const long date = DigitsValue(TrimBlanks(record.Get(AdifField::kQsoDate)), 8);
  qso.date = date < 0 ? 0 : static_cast<std::uint32_t>(date);
  const long time = DigitsValue(TrimBlanks(record.Get(AdifField::kTimeOn)), 4);
  qso.time = time < 0 || time > 2359 ? 0 : static_cast<std::uint16_t>(time);

  const std::string_view zone = TrimBlanks(record.Get(AdifField::kCqz));
  int cqZone = 0;
  if (std::from_chars(zone.data(), zone.data() + zone.size(), cqZone).ec == std::errc() &&
      cqZone >= 1 && cqZone <= 40) {
    qso.cqZone = static_cast<std::uint8_t>(cqZone);
  }

  const std::string_view dxcc = TrimBlanks(record.Get(AdifField::kDxcc));
  int code = -1;
  // The DXCC field must be all digits; a partial parse becomes -1, which leads on to the resolver.
  // A well-formed code the tables do not know leaves entity 0 and does not try the resolver.
  if (!dxcc.empty()) {
    const auto parsed = std::from_chars(dxcc.data(), dxcc.data() + dxcc.size(), code);
    if (parsed.ec != std::errc() || parsed.ptr != dxcc.data() + dxcc.size()) code = -1;
  }
  if (code >= 0) {
    if (tables.Entity(code) != nullptr) {
      qso.entity = static_cast<std::uint16_t>(code);
      qso.entitySource = EntitySource::kLog;
    }
  } else if (resolver != nullptr) {
    const CallAnswer answer = resolver->Resolve(call);
    if (answer.entity != nullptr) {
      const int resolved = tables.CodeOfCtyEntity(*answer.entity);
      if (resolved > 0) {
        qso.entity = static_cast<std::uint16_t>(resolved);
        qso.entitySource = EntitySource::kCty;
      }
      // An entity found through the resolver that maps to no code still supplies its zone here.
      if (qso.cqZone == 0 && answer.cqZone() >= 1 && answer.cqZone() <= 40) {
        qso.cqZone = static_cast<std::uint8_t>(answer.cqZone());
      }
    }
  }

  if (Confirmed(record.Get(AdifField::kQslRcvd))) qso.confirmations |= kConfirmedByCard;
  if (Confirmed(record.Get(AdifField::kLotwQslRcvd))) qso.confirmations |= kConfirmedByLotw;
  if (Confirmed(record.Get(AdifField::kEqslQslRcvd))) qso.confirmations |= kConfirmedByEqsl;
  qsos_.push_back(qso);
}

// The views point into arena_, so they stop being valid when a later Add grows the arena.
std::string_view QsoLog::Call(const Qso& qso) const {
  return std::string_view(arena_).substr(qso.text, qso.callLength);
}

std::string_view QsoLog::Grid(const Qso& qso) const {
  return std::string_view(arena_).substr(qso.text + qso.callLength, qso.gridLength);
}

std::string_view QsoLog::VuccGrids(const Qso& qso) const {
  return std::string_view(arena_).substr(qso.text + qso.callLength + qso.gridLength,
                                         qso.vuccLength);
}

std::string_view QsoLog::ModeName(const Qso& qso) const {
  // An index outside the name list gives an empty view, which Why shows as "unknown mode".
  return qso.mode < modeNames_.size() ? std::string_view(modeNames_[qso.mode]) : std::string_view{};
}

std::size_t QsoLog::MemoryBytes() const {
  std::size_t bytes = qsos_.capacity() * sizeof(Qso) + arena_.capacity();
  // Each interned name adds its string object and its own capacity; the total is an estimate of
  // heap use.
  for (const std::string& name : modeNames_) bytes += sizeof(std::string) + name.capacity();
  return bytes;
}

namespace {

// Bytes of `file` from `offset`, at most `count`: fewer where the file ends first.
Result<std::string> BytesAt(SystemFile& file, std::uint64_t offset, std::size_t count,
                            const Error& cannotRead) {
  // Reads in a loop because Read may return fewer bytes than asked. A return of 0 is the end of
  // the file, and the result is shortened to what arrived.
  std::string bytes(count, '\0');
  if (file.Seek(offset) != 0) return cannotRead;
  std::size_t got = 0;
  while (got < count) {
    const std::int64_t read = file.Read(bytes.data() + got, count - got);
    if (read < 0) return cannotRead;
    if (read == 0) break;
    got += static_cast<std::size_t>(read);
  }
  bytes.resize(got);
  return bytes;
}

// The mark of a file whose whole records end `wholeBytes` into it, on `line`.
Result<LogFileMark> MarkOf(SystemFile& file, std::uint64_t wholeBytes, int line,
                           const Error& cannotRead) {
  LogFileMark mark;
  mark.wholeBytes = wholeBytes;
  mark.line = line;
  // When the whole-record part is shorter than kLogMarkBytes, head and tail are both that whole
  // part. kept is never above wholeBytes, so the tail offset cannot go below 0.
  const std::size_t kept =
      static_cast<std::size_t>(std::min<std::uint64_t>(wholeBytes, kLogMarkBytes));
  Result<std::string> head = BytesAt(file, 0, kept, cannotRead);
  if (!head) return head.error();
  Result<std::string> tail = BytesAt(file, wholeBytes - kept, kept, cannotRead);
  if (!tail) return tail.error();
  mark.head = std::move(*head);
  mark.tail = std::move(*tail);
  return mark;
}

// Reads `file` (at `path`, open and regular) from `mark` to its end into `log`.
Result<LogFileRead> ReadFrom(SystemFile& file, const std::filesystem::path& path,
                             const LogFileMark& mark, QsoLog& log, const CallResolver* resolver,
                             const QsoFunction& onQso, const Error& cannotRead) {
  std::error_code ec;
  // The write time before the read, together with the size and write time after it, shows whether
  // the file was written to during the read.
  const auto writtenBefore = std::filesystem::last_write_time(path, ec);
  // Resumes at the end of the last whole record. The reader starts at mark.line, so line numbers
  // continue from there.
  if (file.Seek(mark.wholeBytes) != 0) return cannotRead;

  LogFileRead read;
  read.path = path;
  AdifReader reader(
      [&log, resolver, &onQso](const AdifRecord& record) {
        log.Add(record, resolver);
        // The QSO just added is the log's last one.
        if (onQso) onQso(record, log[log.size() - 1]);
      },
      mark.line);
  auto block = std::make_unique<char[]>(kLogReadBlockBytes);
  std::uint64_t total = 0;
  while (true) {
    const std::int64_t got = file.Read(block.get(), kLogReadBlockBytes);
    if (got < 0) return cannotRead;
    if (got == 0) break;
    total += static_cast<std::uint64_t>(got);
    reader.Feed(std::string_view(block.get(), static_cast<std::size_t>(got)));
    // The hook, when set, gets the running count of bytes read in this call.
    if (TheLogFileSlots().afterBlock) TheLogFileSlots().afterBlock(total);
  }
  reader.Finish();
  read.tally = reader.tally();
  std::error_code after;
  const auto sizeAfter = std::filesystem::file_size(path, after);
  const auto writtenAfter = std::filesystem::last_write_time(path, after);
  // The file counts as changed if any file-system query failed, if its size is not the start
  // offset plus the bytes read, or if its write time moved.
  read.changedWhileRead =
      ec || after || sizeAfter != mark.wholeBytes + total || writtenAfter != writtenBefore;
  if (read.tally.wholeBytes == 0) {
    read.mark = mark;  // nothing whole was added: the next read goes on from the same place
  } else {
    // The new mark ends at the last complete record, so a record still being written at the end is
    // read again, in full, on the next call.
    Result<LogFileMark> next =
        MarkOf(file, mark.wholeBytes + read.tally.wholeBytes, read.tally.wholeLine, cannotRead);
    if (!next) return next.error();
    read.mark = std::move(*next);
  }
  // An ADX file is read whole each time: a record added goes before its closing elements.
  read.mark.adx = read.tally.adx || mark.adx;
  return read;
}

}  // namespace

Result<LogFileRead> ReadLogFile(const std::filesystem::path& path, QsoLog& log,
                                const CallResolver* resolver, const QsoFunction& onQso) {
  // One error value serves every read failure of this path.
  const Error cannotRead{"cannot read '" + PathUtf8(path) + "'"};
  SystemErrorCode openError = 0;
  SystemFile file = SystemFile::OpenForReading(path, openError);
  if (!file.is_open()) return cannotRead;
  const auto status = file.Stat();
  if (!status || !status->regular) return cannotRead;
  // An empty mark reads the whole file from offset 0.
  return ReadFrom(file, path, LogFileMark{}, log, resolver, onQso, cannotRead);
}

// Reads only what was appended since `before`. When the file cannot be taken as a pure append (it
// changed during the last read, it is an ADX file with records, or it is now shorter than the
// mark), it returns an empty read flagged rewritten.
Result<LogFileRead> ReadLogFileAppended(const LogFileRead& before, QsoLog& log,
                                        const CallResolver* resolver, const QsoFunction& onQso) {
  const std::filesystem::path& path = before.path;
  const Error cannotRead{"cannot read '" + PathUtf8(path) + "'"};
  SystemErrorCode openError = 0;
  SystemFile file = SystemFile::OpenForReading(path, openError);
  if (!file.is_open()) return cannotRead;
  const auto status = file.Stat();
  if (!status || !status->regular) return cannotRead;
  LogFileRead rewritten;
  rewritten.path = path;
  rewritten.rewritten = true;
  const LogFileMark& mark = before.mark;
  if (before.changedWhileRead || (mark.adx && before.tally.records > 0) ||
      status->size < mark.wholeBytes) {
    return rewritten;
  }
  // The file must still begin as it did, and its last whole record read end where it did.
  Result<LogFileMark> now = MarkOf(file, mark.wholeBytes, mark.line, cannotRead);
  if (!now) return now.error();
  if (now->head != mark.head || now->tail != mark.tail) return rewritten;
  return ReadFrom(file, path, mark, log, resolver, onQso, cannotRead);
}

}  // namespace bazvik
