// SPDX-License-Identifier: MIT
// Speed of the local time at a DX station on the bundled cty.dat: a resolved call's zone and
// its local time (after the first, which opens the zone's file), for a country of one zone, a
// call area and a locator.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "cty/entity_time_zone.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

using namespace std::chrono;

const CallResolver& Bundled() {
  static const CallResolver resolver{[] {
    std::ifstream in(BAZVIK_CTY_DAT, std::ios::binary);
    Result<CtyFile> parsed = ParseCtyFile(std::string(std::istreambuf_iterator<char>(in), {}));
    return parsed ? std::move(*parsed) : CtyFile{};
  }()};
  return resolver;
}

void LocalTimeOf(benchmark::State& state, const char* call, const char* locator) {
  static const auto zones = bazvik::DxTimeZones::Load();
  const CallAnswer answer = Bundled().Resolve(call);
  const sys_seconds instant = sys_days{2025y / 7 / 1} + hours{12};
  benchmark::DoNotOptimize(zones->LocalTimeOfCall(answer, locator, instant));  // the first
  for (auto _ : state) {
    auto time = zones->LocalTimeOfCall(answer, locator, instant);
    benchmark::DoNotOptimize(time);
  }
}
BENCHMARK_CAPTURE(LocalTimeOf, OneZoneCountry, "LA1ABC", "");
BENCHMARK_CAPTURE(LocalTimeOf, CallArea, "VK6ABC", "");
BENCHMARK_CAPTURE(LocalTimeOf, Locator, "W6ABC", "CM87");
BENCHMARK_CAPTURE(LocalTimeOf, EntityPosition, "UA9ABC", "");

}  // namespace
