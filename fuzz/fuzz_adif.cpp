// SPDX-License-Identifier: MIT
// The log library from arbitrary bytes, in memory. The bytes are read as an ADIF file twice:
// whole, and in blocks whose sizes the first byte chooses; both reads must hand out the same
// records and the same problems, with lines inside the input, and the reader's memory must stay
// within its bound. The records then make a log, whose need index answers every band and mode
// group for the entities and zones of its QSOs, with the words that say why.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_failure.h"
#include "log/adif_reader.h"
#include "log/need_index.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

struct Read {
  std::vector<AdifRecord> records;
  AdifTally tally;
  std::size_t largestBuffer = 0;
};

Read ReadAdif(std::string_view bytes, std::size_t block) {
  Read read;
  AdifReader reader([&read](const AdifRecord& record) { read.records.push_back(record); });
  for (std::size_t at = 0; at < bytes.size(); at += block) {
    reader.Feed(bytes.substr(at, block));
    read.largestBuffer = std::max(read.largestBuffer, reader.bufferedBytes());
  }
  reader.Finish();
  read.tally = reader.tally();
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t block = size == 0 ? 1 : 1 + static_cast<std::size_t>(data[0] % 17);

  const Read whole = ReadAdif(bytes, bytes.size() + 1);
  const Read blocks = ReadAdif(bytes, block);
  if (whole.records.size() != blocks.records.size() ||
      whole.tally.skipped != blocks.tally.skipped ||
      whole.tally.endMarker != blocks.tally.endMarker || whole.tally.adx != blocks.tally.adx ||
      whole.tally.problems.size() != blocks.tally.problems.size()) {
    FuzzFailure("blocks read otherwise than the whole input");
  }
  for (std::size_t i = 0; i < whole.records.size(); ++i) {
    if (whole.records[i].values != blocks.records[i].values ||
        whole.records[i].present != blocks.records[i].present ||
        whole.records[i].line != blocks.records[i].line) {
      FuzzFailure("a record read in blocks differs from the whole input's");
    }
  }
  const int lines = 1 + static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
  for (std::size_t i = 0; i < whole.tally.problems.size(); ++i) {
    const AdifProblem& a = whole.tally.problems[i];
    const AdifProblem& b = blocks.tally.problems[i];
    if (a.line != b.line || a.what != b.what) FuzzFailure("problems differ between the reads");
    if (a.line < 1 || a.line > lines || a.what.empty()) FuzzFailure("a problem off the input");
  }
  if (blocks.largestBuffer > 8 * kAdifMaxFieldBytes + 4096) FuzzFailure("the buffer grew");
  if (whole.tally.records != whole.records.size()) FuzzFailure("records miscounted");

  QsoLog log;
  for (const AdifRecord& record : whole.records) log.Add(record, nullptr);
  const NeedIndex index(log);
  const DxccTables& tables = TheDxccTables();
  for (const Qso& qso : log.qsos()) {
    if (qso.band != kUnknownBand && tables.Band(qso.band) == nullptr) FuzzFailure("a bad band");
    if (qso.entity != 0 && tables.Entity(qso.entity) == nullptr) FuzzFailure("a bad entity");
    for (BandIndex band = 0; band <= tables.bands().size(); ++band) {
      for (int group = 0; group < kModeGroupCount; ++group) {
        NeedTarget target{std::string(log.Call(qso)), qso.entity, qso.cqZone, band,
                          static_cast<ModeGroup>(group)};
        const NeedAnswer answer = index.EntityNeed(target);
        if (answer.status == NeedStatus::kNewOne) FuzzFailure("a worked entity is a new one");
        if ((band == kUnknownBand || group == 0) && answer.status != NeedStatus::kUnknown &&
            qso.entity != 0) {
          FuzzFailure("an unknown band or mode is not unknown");
        }
        if (index.Why(target, answer).empty()) FuzzFailure("an answer without words");
        (void)index.Why(target, index.ZoneNeed(target));
      }
      if (log.size() > 8) break;  // one band is enough for larger logs
    }
  }
  return 0;
}
