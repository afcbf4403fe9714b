// SPDX-License-Identifier: MIT
// Cost of one recomputation's arithmetic: the heading and distance, and the number texts of a
// coordinate written and read back.
#include <benchmark/benchmark.h>

#include "core/great_circle.h"
#include "core/number_text.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

void BM_HeadingAndDistance(benchmark::State& state) {
  double targetLatitude = 51.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(targetLatitude);
    benchmark::DoNotOptimize(HeadingAndDistance({34.517, 118.017}, {targetLatitude, 0.1}));
  }
}
BENCHMARK(BM_HeadingAndDistance);

void BM_HeadingAndDistanceText(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(HeadingAndDistanceText("34.517", "118.017", "51.5", "0.1"));
  }
}
BENCHMARK(BM_HeadingAndDistanceText);

void BM_RealToTextCoordinate(benchmark::State& state) {
  double longitude = 118.017;
  for (auto _ : state) {
    benchmark::DoNotOptimize(longitude);
    benchmark::DoNotOptimize(RealToText(longitude, 6, 3));
  }
}
BENCHMARK(BM_RealToTextCoordinate);

void BM_ParseRealCoordinate(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseReal("-118.017"));
  }
}
BENCHMARK(BM_ParseRealCoordinate);

}  // namespace
