// SPDX-License-Identifier: MIT
// Speed of the cty.dat library on the bundled edition: reading cty.dat and building the
// resolver's indexes, and resolving a mix of real calls (MASTER.SCP where Debian's
// hamradio-files is installed) of which every fourth is made portable in one of the usual ways.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cty/call_resolver.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

constexpr const char* kMasterScp = "/usr/share/hamradio-files/MASTER.SCP";
// Home calls when MASTER.SCP is not installed: one of many entities each.
constexpr const char* kSomeCalls[] = {"DL1ABC", "G4ABC", "W1AW",   "JA1XYZ", "VK2ABC", "PY1AA",
                                      "KH6XYZ", "RA9UJ", "IT9ABC", "EA8AA",  "ZS6ABC", "VE3ABC",
                                      "KG4ABC", "AD1C",  "4X1AB",  "OH2BH",  "K1ABC",  "N2NL"};
// The portable forms the mix uses, one after another on every fourth call.
constexpr const char* kPortableForms[] = {"%/P", "%/4", "KH6/%", "%/MM", "%/QRP", "DL/%"};

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> CallMix() {
  std::vector<std::string> calls;
  const std::string master = ReadFile(kMasterScp);
  std::size_t start = 0;
  while (start < master.size()) {
    std::size_t end = master.find('\n', start);
    if (end == std::string::npos) end = master.size();
    std::string line = master.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() != '#') calls.push_back(line);
  }
  if (calls.empty()) calls.assign(std::begin(kSomeCalls), std::end(kSomeCalls));
  std::size_t form = 0;
  for (std::size_t i = 0; i < calls.size(); i += 4) {
    const std::string pattern = kPortableForms[form++ % std::size(kPortableForms)];
    std::string portable = pattern;
    portable.replace(pattern.find('%'), 1, calls[i]);
    calls[i] = portable;
  }
  return calls;
}

void BM_LoadCty(benchmark::State& state) {
  const std::string text = ReadFile(BAZVIK_CTY_DAT);
  for (auto _ : state) {
    Result<CtyFile> parsed = ParseCtyFile(text);
    if (!parsed) std::abort();
    const CallResolver resolver(std::move(*parsed));
    benchmark::DoNotOptimize(&resolver);
  }
}
BENCHMARK(BM_LoadCty)->Unit(benchmark::kMillisecond);

void BM_ParseCty(benchmark::State& state) {
  const std::string text = ReadFile(BAZVIK_CTY_DAT);
  for (auto _ : state) {
    Result<CtyFile> parsed = ParseCtyFile(text);
    benchmark::DoNotOptimize(parsed ? parsed->entities.data() : nullptr);
  }
}
BENCHMARK(BM_ParseCty)->Unit(benchmark::kMillisecond);

void BM_ResolveCallMix(benchmark::State& state) {
  Result<CtyFile> parsed = ParseCtyFile(ReadFile(BAZVIK_CTY_DAT));
  if (!parsed) std::abort();
  const CallResolver resolver(std::move(*parsed));
  const std::vector<std::string> calls = CallMix();
  std::size_t next = 0;
  for (auto _ : state) {
    const CallAnswer answer = resolver.Resolve(calls[next]);
    benchmark::DoNotOptimize(answer.entity);
    if (++next == calls.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["calls"] = static_cast<double>(calls.size());
}
BENCHMARK(BM_ResolveCallMix);

}  // namespace
