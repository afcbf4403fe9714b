// SPDX-License-Identifier: MIT
// Opening the map window: reading the bundled cty.dat and the tz database, making the window with
// its panel, and its first picture at 900 x 600 with a target, offscreen. The land outline is
// read at the program's first map and kept; BM_OpenMapWindowFirst measures an opening that pays
// for it (one iteration), BM_OpenMapWindow the openings after.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "ui/map_window/map_window.h"

namespace {

using namespace bazvik;  // NOLINT(google-build-using-namespace)

const QSize kWindowSize(900, 600);
constexpr GeoPoint kHome{34.517, 118.017};

void OpenOnce() {
  MapWindow window(kHome);
  window.ShowStation("VK6ABC");
  window.resize(kWindowSize);
  window.show();
  const QPixmap picture = window.grab();
  benchmark::DoNotOptimize(picture.cacheKey());
}

void BM_OpenMapWindowFirst(benchmark::State& state) {
  for (auto _ : state) OpenOnce();
}
BENCHMARK(BM_OpenMapWindowFirst)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OpenMapWindow(benchmark::State& state) {
  for (auto _ : state) OpenOnce();
}
BENCHMARK(BM_OpenMapWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The settings of a scratch folder: no rotator is watched, no stored place is used.
  setenv("XDG_CONFIG_HOME", std::filesystem::temp_directory_path().c_str(), 1);
  QApplication application(argc, argv);
  TheMapWindowSlots().ctyPlaces = [] { return std::vector<std::filesystem::path>{BAZVIK_CTY_DAT}; };
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
