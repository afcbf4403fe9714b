// SPDX-License-Identifier: MIT
// Lookup speed on full tables: the prefix table with all 1700 rows (a text that matches nothing,
// one that only the first row matches, and a hit on each row in turn), and the country table with
// all 350 rows (its last row, and each row in turn). The tables are loaded from bytes in memory.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/country_table.h"
#include "core/prefix_table.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

// Letters other than Q, so that no row but the first begins a text starting with Q.
std::string PrefixOf(int n) {
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPRSTUVWXYZ";
  std::string prefix;
  prefix += kLetters[static_cast<std::size_t>(n) % kLetters.size()];
  prefix += std::to_string(n % 10);
  prefix += kLetters[static_cast<std::size_t>(n / 10) % kLetters.size()];
  return prefix;
}

void LoadFullPrefixTable() {
  std::string bytes = "Q,FIRST\r\n";
  for (int n = 2; n <= kPrefixTableCapacity; ++n)
    bytes += PrefixOf(n) + ",K" + std::to_string(n) + "\r\n";
  if (!LoadPrefixTableFromBytes(bytes) || ThePrefixTable().rowCount != kPrefixTableCapacity) {
    std::abort();
  }
}

std::string CountryKeyOf(int n) {
  std::string key = "C";
  key += std::to_string(n);
  return key;
}

void LoadFullCountryTable() {
  std::string bytes;
  for (int n = 1; n <= kCountryTableCapacity; ++n) {
    bytes += CountryKeyOf(n) + ",14,Country " + std::to_string(n) + ",51.5,-0.125\r\n";
  }
  if (!LoadCountryTableFromBytes(bytes) || TheCountryTable().rowCount != kCountryTableCapacity) {
    std::abort();
  }
}

void BM_LookupPrefixMatchingNothing(benchmark::State& state) {
  LoadFullPrefixTable();
  for (auto _ : state) benchmark::DoNotOptimize(LookupPrefix("zz9xyz"));
  if (!LookupPrefix("zz9xyz").empty()) state.SkipWithError("a row matched");
  ReleasePrefixTable();
}
BENCHMARK(BM_LookupPrefixMatchingNothing);

void BM_LookupPrefixMatchingOnlyTheFirstRow(benchmark::State& state) {
  LoadFullPrefixTable();
  for (auto _ : state) benchmark::DoNotOptimize(LookupPrefix("q1abc"));
  if (LookupPrefix("q1abc") != "FIRST") state.SkipWithError("not the first row");
  ReleasePrefixTable();
}
BENCHMARK(BM_LookupPrefixMatchingOnlyTheFirstRow);

// A callsign-like text for every row, looked up one after the other: each finds a row.
void BM_LookupPrefixHitOnEachRow(benchmark::State& state) {
  LoadFullPrefixTable();
  std::vector<std::string> texts{"q1abc"};
  for (int n = 2; n <= kPrefixTableCapacity; ++n) texts.push_back(PrefixOf(n) + "1x");
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LookupPrefix(texts[next]));
    if (++next == texts.size()) next = 0;
  }
  for (const std::string& text : texts) {
    if (LookupPrefix(text).empty()) state.SkipWithError("a row's text found nothing");
  }
  ReleasePrefixTable();
}
BENCHMARK(BM_LookupPrefixHitOnEachRow);

void BM_LookupCountryAtTheLastRow(benchmark::State& state) {
  LoadFullCountryTable();
  for (auto _ : state) benchmark::DoNotOptimize(LookupCountry("C350"));
  if (LookupCountry("C350").countryName != "Country 350") state.SkipWithError("not found");
  ReleaseCountryTable();
}
BENCHMARK(BM_LookupCountryAtTheLastRow);

// Every key of the table in turn, and one that no row has.
void BM_LookupCountryEachRow(benchmark::State& state) {
  LoadFullCountryTable();
  std::vector<std::string> keys;
  for (int n = 1; n <= kCountryTableCapacity; ++n) keys.push_back(CountryKeyOf(n));
  keys.emplace_back("NONE");
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LookupCountry(keys[next]));
    if (++next == keys.size()) next = 0;
  }
  if (LookupCountry("C1").countryName != "Country 1") state.SkipWithError("not found");
  ReleaseCountryTable();
}
BENCHMARK(BM_LookupCountryEachRow);

}  // namespace
