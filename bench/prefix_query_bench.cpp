// SPDX-License-Identifier: MIT
// Cost of the whole prefix query, the work of one line of bazvik-cli lookup and of one change of
// the window's field: both lookups, the heading and distance and their texts, on the bundled
// reference files, for a mix of callsigns from all over the world (and one that matches nothing).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "core/country_table.h"
#include "core/home_location.h"
#include "core/prefix_query.h"
#include "core/prefix_table.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

constexpr std::array<std::string_view, 12> kCalls = {
    "DL1ABC", "k1abc",  "JA1XYZ", "VK2DEF", "PY1AA", "G4XYZ",
    "kh6ab",  "ZS6ABC", "VE3XYZ", "UA9ABC", "F5ABC", "QQ9ZZ",
};

// Loads the bundled tables from the source tree's data folder.
void LoadBundledTables() {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(BAZVIK_DATA_DIR);
  const Result<TableLoad> countries = LoadCountryTable();
  const Result<TableLoad> prefixes = LoadPrefixTable();
  std::filesystem::current_path(previous);
  if (!countries || !prefixes) std::abort();
}

void BM_ComputeQueryResult(benchmark::State& state) {
  LoadBundledTables();
  const HomeLocation home = DefaultHomeLocation();
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ComputeQueryResult(kCalls[next], home));
    if (++next == kCalls.size()) next = 0;
  }
  if (ComputeQueryResult("DL1ABC", home).countryKey.empty()) state.SkipWithError("no DL");
  ReleasePrefixTable();
  ReleaseCountryTable();
}
BENCHMARK(BM_ComputeQueryResult);

}  // namespace
