// A throw-away configuration folder for tests of the settings file: XDG_CONFIG_HOME points into a
// fresh temporary folder while the fixture lives, and both are gone afterwards.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

class SettingsFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "bazvik-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    if (old != nullptr) oldXdg_ = old;
    configHome_ = root_ / "config";
    setenv("XDG_CONFIG_HOME", configHome_.c_str(), 1);
  }

  void TearDown() override {
    if (oldXdg_) {
      setenv("XDG_CONFIG_HOME", oldXdg_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // Where the service puts BAZVIK.INI.
  std::filesystem::path SettingsFolder() const { return configHome_ / "bazvik"; }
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

  std::filesystem::path root_;
  std::filesystem::path configHome_;
  std::optional<std::string> oldXdg_;
};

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
