// SPDX-License-Identifier: MIT
// A throw-away configuration folder for tests of the settings file: XDG_CONFIG_HOME (on Windows
// APPDATA) points into a fresh temporary folder while the fixture lives, and both are gone
// afterwards.
#pragma once

#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "core/user_folders.h"
#include "tests/support/scratch_folder.h"

namespace bazvik {

class SettingsFolderTest : public ::testing::Test {
 protected:
  // Where the service puts BAZVIK.INI.
  std::filesystem::path SettingsFolder() const { return configHome_ / kUserFolderName; }
  std::filesystem::path SettingsFile() const { return SettingsFolder() / "BAZVIK.INI"; }

  void WriteSettings(const std::string& bytes) const {
    std::filesystem::create_directories(SettingsFolder());
    std::ofstream(SettingsFile(), std::ios::binary) << bytes;
  }

  std::optional<std::string> ReadSettings() const {
    std::ifstream in(SettingsFile(), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  ScratchFolder scratch_;
  const std::filesystem::path& root_ = scratch_.path();
  const std::filesystem::path configHome_ = root_ / "config";

 private:
  ScopedEnvironmentVariable configVariable_{kConfigHomeVariable, configHome_.string()};
};

#ifndef _WIN32

// While alive, no file of the process may grow beyond `bytes`: a write past it fails as on a full
// disk, for root as well. Going over the limit raises SIGXFSZ, which would end the test program,
// so the signal is ignored meanwhile.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &savedAction_);
    getrlimit(RLIMIT_FSIZE, &savedLimit_);
    rlimit limit = savedLimit_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ScopedFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &savedLimit_);
    sigaction(SIGXFSZ, &savedAction_, nullptr);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit savedLimit_{};
  struct sigaction savedAction_ {};
};

#endif

}  // namespace bazvik
