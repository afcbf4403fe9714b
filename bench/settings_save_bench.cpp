// SPDX-License-Identifier: MIT
// Cost of one uncontended save of the settings file: one entry through the private-profile
// service, and the home location's pair. Each save reads the file, writes a new one beside it,
// flushes it to disk and renames it over the old one, so the disk's flush dominates.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/home_location.h"
#include "core/private_profile.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

// A fresh folder under the system's temporary folder, made the configuration folder while the
// benchmark runs and removed afterwards.
class BenchSettingsFolder {
 public:
  BenchSettingsFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bazvik-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    if (saved != nullptr) savedConfigHome_ = saved;
    hadConfigHome_ = saved != nullptr;
    setenv("XDG_CONFIG_HOME", path_.c_str(), 1);
  }
  ~BenchSettingsFolder() {
    if (hadConfigHome_) {
      setenv("XDG_CONFIG_HOME", savedConfigHome_.c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  BenchSettingsFolder(const BenchSettingsFolder&) = delete;
  BenchSettingsFolder& operator=(const BenchSettingsFolder&) = delete;

  bool Usable() const { return !path_.empty(); }

 private:
  std::filesystem::path path_;
  std::string savedConfigHome_;
  bool hadConfigHome_ = false;
};

void BM_WritePrivateProfileString(benchmark::State& state) {
  BenchSettingsFolder folder;
  if (!folder.Usable()) state.SkipWithError("no scratch folder");
  int round = 0;
  for (auto _ : state) {
    if (!WritePrivateProfileString(kSettingsSection, kLatitudeKey, std::to_string(++round % 90),
                                   kSettingsFileName)) {
      state.SkipWithError("a save failed");
      break;
    }
  }
}
BENCHMARK(BM_WritePrivateProfileString)->Unit(benchmark::kMicrosecond);

void BM_SaveHomeLocation(benchmark::State& state) {
  BenchSettingsFolder folder;
  if (!folder.Usable()) state.SkipWithError("no scratch folder");
  int round = 0;
  for (auto _ : state) {
    const double latitude = ++round % 90;
    if (!SaveHomeLocation({latitude, -latitude})) {
      state.SkipWithError("a save failed");
      break;
    }
  }
}
BENCHMARK(BM_SaveHomeLocation)->Unit(benchmark::kMicrosecond);

void BM_LoadHomeLocation(benchmark::State& state) {
  BenchSettingsFolder folder;
  if (!folder.Usable() || !SaveHomeLocation({51.5, -0.1})) state.SkipWithError("no settings");
  for (auto _ : state) {
    HomeLocation home;
    LoadHomeLocation(home);
    benchmark::DoNotOptimize(home);
  }
}
BENCHMARK(BM_LoadHomeLocation)->Unit(benchmark::kMicrosecond);

}  // namespace
