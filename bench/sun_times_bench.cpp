// SPDX-License-Identifier: MIT
// Speed of the sun's times: sunrise, sunset and civil twilight of one place and day, and the
// day / grey line / night state at an instant.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/sun_times.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

using namespace std::chrono;

void BM_SunTimesOfOneDay(benchmark::State& state) {
  const GeoPoint greenwich{51.4769, 0.0005};
  for (auto _ : state) {
    auto times = bazvik::SunTimesOn(greenwich, 2025y / 6 / 21, hours{1});
    benchmark::DoNotOptimize(times);
  }
}
BENCHMARK(BM_SunTimesOfOneDay);

void BM_SunStateAt(benchmark::State& state) {
  const GeoPoint tokyo{35.68, -139.69};
  const sys_seconds instant = sys_days{2025y / 6 / 21} + hours{9};
  for (auto _ : state) {
    auto sun = bazvik::SunStateAt(tokyo, instant);
    benchmark::DoNotOptimize(sun);
  }
}
BENCHMARK(BM_SunStateAt);

}  // namespace
