// A throw-away configuration folder for tests of the settings file: XDG_CONFIG_HOME points into a
// fresh temporary folder while the fixture lives, and both are gone afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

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
