// SPDX-License-Identifier: MIT
// Speed and size of the log library on logs made here, as loggers write them (20 fields a QSO,
// about 260 bytes): reading ADI (bytes per second; the target is 500 MB/s), reading it into a
// log, a need status (the target is 200 ns), and the bytes a QSO takes in the log and its index
// (the target is 100), up to 1,000,000 QSOs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "log/adif_reader.h"
#include "log/need_index.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

constexpr std::size_t kBlockBytes = std::size_t{256} * 1024;

std::string Field(std::string_view name, std::string_view value) {
  return "<" + std::string(name) + ":" + std::to_string(value.size()) + ">" + std::string(value) +
         " ";
}

// A log of `count` QSOs over a spread of calls, entities, bands and modes, from a fixed sequence.
std::string MakeAdi(std::size_t count) {
  static const char* const kBands[][2] = {
      {"160M", "1.840"}, {"80M", "3.573"},  {"40M", "7.074"},  {"30M", "10.136"}, {"20M", "14.074"},
      {"17M", "18.100"}, {"15M", "21.074"}, {"12M", "24.915"}, {"10M", "28.074"}, {"6M", "50.313"}};
  static const char* const kModes[][2] = {
      {"FT8", ""}, {"MFSK", "FT4"}, {"CW", ""}, {"SSB", "USB"}, {"RTTY", ""}};
  static const char* const kPrefixes[][2] = {
      {"DL", "230"}, {"K", "291"}, {"JA", "339"}, {"G", "223"}, {"VK", "150"},
      {"PY", "108"}, {"UA", "54"}, {"EA", "281"}, {"I", "248"}, {"ZS", "462"}};
  std::string adi = "Made for the benchmark\n<ADIF_VER:5>3.1.4 <PROGRAMID:5>bench <EOH>\n";
  adi.reserve(count * 300);
  std::uint32_t state = 1;
  for (std::size_t i = 0; i < count; ++i) {
    state = state * 1664525u + 1013904223u;
    const auto* band = kBands[(state >> 8) % 10];
    const auto* mode = kModes[(state >> 12) % 5];
    const auto* prefix = kPrefixes[(state >> 16) % 10];
    const std::string call = std::string(prefix[0]) + std::to_string((state >> 20) % 10) +
                             static_cast<char>('A' + (state >> 3) % 26) +
                             static_cast<char>('A' + (state >> 5) % 26) +
                             static_cast<char>('A' + (state >> 7) % 26);
    adi += Field("CALL", call) + Field("QSO_DATE", "20240302") + Field("TIME_ON", "134502") +
           Field("TIME_OFF", "134615") + Field("BAND", band[0]) + Field("FREQ", band[1]) +
           Field("MODE", mode[0]) + (*mode[1] ? Field("SUBMODE", mode[1]) : "") +
           Field("RST_SENT", "-12") + Field("RST_RCVD", "-07") + Field("DXCC", prefix[1]) +
           Field("CQZ", "14") + Field("ITUZ", "28") + Field("GRIDSQUARE", "JO62QM") +
           Field("NAME", "Hans") + Field("QSL_RCVD", (state & 1) ? "Y" : "N") +
           Field("LOTW_QSL_RCVD", (state & 2) ? "Y" : "N") + Field("STATION_CALLSIGN", "W9XYZ") +
           Field("MY_GRIDSQUARE", "EN52") + Field("TX_PWR", "100") + "<EOR>\n";
  }
  return adi;
}

const std::string& Adi100k() {
  static const std::string adi = MakeAdi(100000);
  return adi;
}

void ReadBlocks(std::string_view adi, const AdifReader::RecordFunction& onRecord) {
  AdifReader reader(onRecord);
  for (std::size_t at = 0; at < adi.size(); at += kBlockBytes) {
    reader.Feed(adi.substr(at, kBlockBytes));
  }
  reader.Finish();
}

// The reader alone, handing out records.
void BM_ReadAdi(benchmark::State& state) {
  const std::string& adi = Adi100k();
  std::size_t records = 0;
  for (auto _ : state) {
    ReadBlocks(adi, [&records](const AdifRecord& record) { records += record.present & 1u; });
  }
  benchmark::DoNotOptimize(records);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(adi.size()));
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_ReadAdi)->Unit(benchmark::kMillisecond);

// Reading into a log, with the QSO rows made.
void BM_ReadAdiIntoLog(benchmark::State& state) {
  const std::string& adi = Adi100k();
  for (auto _ : state) {
    QsoLog log;
    ReadBlocks(adi, [&log](const AdifRecord& record) { log.Add(record, nullptr); });
    benchmark::DoNotOptimize(log.size());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(adi.size()));
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_ReadAdiIntoLog)->Unit(benchmark::kMillisecond);

// One entity status (with the dupe probe), over a mix of targets.
void BM_NeedStatus(benchmark::State& state) {
  QsoLog log;
  ReadBlocks(Adi100k(), [&log](const AdifRecord& record) { log.Add(record, nullptr); });
  const NeedIndex index(log);
  const DxccTables& tables = TheDxccTables();
  std::vector<NeedTarget> targets;
  for (std::size_t i = 0; i < 1024; ++i) {
    const Qso& qso = log[i * 97 % log.size()];
    targets.push_back({std::string(log.Call(qso)), static_cast<int>(i % 3 == 0 ? 35 : qso.entity),
                       qso.cqZone, static_cast<BandIndex>(1 + i % tables.bands().size()),
                       static_cast<ModeGroup>(1 + i % 4)});
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(index.EntityNeed(targets[i++ & 1023]));
  }
}
BENCHMARK(BM_NeedStatus);

// The bytes a QSO takes: the log's rows and texts and the index's tallies and dupe table.
void BM_BytesPerQso(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const std::string adi = MakeAdi(count);
  double bytesPerQso = 0;
  for (auto _ : state) {
    QsoLog log;
    ReadBlocks(adi, [&log](const AdifRecord& record) { log.Add(record, nullptr); });
    const NeedIndex index(log);
    bytesPerQso = static_cast<double>(log.MemoryBytes() + index.MemoryBytes()) /
                  static_cast<double>(log.size());
  }
  state.counters["bytes_per_qso"] = bytesPerQso;
  state.counters["adi_bytes_per_qso"] =
      static_cast<double>(adi.size()) / static_cast<double>(count);
}
BENCHMARK(BM_BytesPerQso)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
