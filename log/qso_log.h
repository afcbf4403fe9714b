// SPDX-License-Identifier: MIT
// The operator's log as the need index reads it: each QSO's deciding facts in a compact row
// (its texts in one shared arena), read from ADI or ADX files through the ADIF reader, never
// written. The entity is the log's DXCC field where it has one, else the call resolved through
// cty.dat. The need index, bazvik-cli and the windows hold their log in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "cty/call_resolver.h"
#include "log/adif_reader.h"
#include "log/dxcc_tables.h"

namespace bazvik {

// Where a QSO's confirmation came from, one bit each.
enum QsoConfirmation : std::uint8_t {
  kConfirmedByCard = 1,  // QSL_RCVD Y or V
  kConfirmedByLotw = 2,  // LOTW_QSL_RCVD Y or V
  kConfirmedByEqsl = 4,  // EQSL_QSL_RCVD Y or V
};

// How a QSO's entity was found.
enum class EntitySource : std::uint8_t {
  kLog,      // the log's DXCC field
  kCty,      // no DXCC field: the call resolved through cty.dat
  kUnknown,  // DXCC 0 (no entity), a code the list lacks, or a call that resolves to none
};

// One QSO, 24 bytes; its texts lie in the log's arena.
struct Qso {
  std::uint32_t text = 0;       // offset of its call, then grid, then VUCC grids in the arena
  std::uint8_t callLength = 0;  // bytes of each text, at most 255
  std::uint8_t gridLength = 0;
  std::uint8_t vuccLength = 0;
  BandIndex band = kUnknownBand;
  ModeGroup group = ModeGroup::kUnknown;
  std::uint8_t confirmations = 0;  // QsoConfirmation bits
  EntitySource entitySource = EntitySource::kUnknown;
  std::uint8_t cqZone = 0;   // 1-40; 0: unknown
  std::uint32_t date = 0;    // YYYYMMDD as a number, UTC; 0: unknown
  std::uint16_t time = 0;    // HHMM as a number, UTC
  std::uint16_t entity = 0;  // ADIF DXCC code; 0: unknown
  std::uint16_t mode = 0;    // index into the log's mode names: MODE, or SUBMODE where given
};

// Bytes of a log file's start, and of the bytes before its last whole record's end, that a later
// read compares to see whether the file was only appended to.
inline constexpr std::size_t kLogMarkBytes = 256;

// Where a read of a log file ended, so that a later read takes only what a logger appended.
struct LogFileMark {
  std::uint64_t wholeBytes = 0;  // the file up to the end of its last whole record (ADI)
  int line = 1;                  // the line that end is on, from 1
  std::string head;              // the file's first bytes, up to kLogMarkBytes of wholeBytes
  std::string tail;              // the bytes before wholeBytes, up to kLogMarkBytes
  bool adx = false;              // ADX: read whole each time
};

// A log file read into a QsoLog.
struct LogFileRead {
  std::filesystem::path path;
  AdifTally tally;                // of what this read read: after `mark` of an earlier one
  bool changedWhileRead = false;  // replaced, grown, shrunk or removed while it was read
  LogFileMark mark;               // where the next read of what is appended goes on
  bool rewritten = false;         // ReadLogFileAppended: not only appended to; nothing read
};

// What a test may replace in the reading of a log file.
struct LogFileSlots {
  // Called after each block read, with the bytes read so far.
  std::function<void(std::uint64_t bytesRead)> afterBlock;
};
LogFileSlots& TheLogFileSlots();

// Bytes of a log file read at a time.
inline constexpr std::size_t kLogReadBlockBytes = std::size_t{256} * 1024;

class QsoLog {
 public:
  // Adds a record read by the ADIF reader. `resolver` (may be null) resolves calls whose record
  // has no DXCC field.
  void Add(const AdifRecord& record, const CallResolver* resolver);

  std::size_t size() const { return qsos_.size(); }
  const Qso& operator[](std::size_t i) const { return qsos_[i]; }
  const std::vector<Qso>& qsos() const { return qsos_; }
  std::string_view Call(const Qso& qso) const;
  std::string_view Grid(const Qso& qso) const;
  std::string_view VuccGrids(const Qso& qso) const;
  std::string_view ModeName(const Qso& qso) const;

  // Bytes the log holds (rows, arena and mode names).
  std::size_t MemoryBytes() const;

 private:
  std::vector<Qso> qsos_;
  std::string arena_;
  std::vector<std::string> modeNames_;
};

// Reads the ADI or ADX file at `path` into `log`, a block at a time, without changing it. The
// error: "cannot read 'PATH'" (the file is missing or not readable).
// `onQso`, when given, sees each record with the QSO made of it, as it is read.
using QsoFunction = std::function<void(const AdifRecord& record, const Qso& qso)>;
Result<LogFileRead> ReadLogFile(const std::filesystem::path& path, QsoLog& log,
                                const CallResolver* resolver, const QsoFunction& onQso = {});

// Reads what a logger appended to the file `before` read, into `log` (which holds what that read
// added): from the end of the last whole record that read saw, so that a record then half
// written is read whole now, and the lines of problems go on counting from there. When the file
// was not only appended to (it shrank, its start or the bytes before that record's end differ,
// it is ADX with records, or it changed while `before` read it), nothing is read and the read
// given back says `rewritten`: its owner reads the file whole into a log of its own again. The
// error: "cannot read 'PATH'".
Result<LogFileRead> ReadLogFileAppended(const LogFileRead& before, QsoLog& log,
                                        const CallResolver* resolver,
                                        const QsoFunction& onQso = {});

}  // namespace bazvik
