// SPDX-License-Identifier: MIT
// Throw-away folders and scoped process state for tests: a fresh folder under the system's
// temporary folder that goes away with everything in it, the current folder and environment
// variables set for a while and put back. Every test that writes files uses these.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace bazvik {

// The process's id, and a new folder named by `pattern` with its last six characters replaced
// (mkdtemp where there is one).
#ifdef _WIN32
inline int ProcessId() {
  return _getpid();
}
inline char* MakeScratchFolder(std::string& pattern) {
  std::random_device seed;
  std::mt19937 random(seed());
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (std::size_t i = pattern.size() - 6; i < pattern.size(); ++i) {
      pattern[i] = kLetters[pick(random)];
    }
    std::error_code status;
    if (std::filesystem::create_directory(pattern, status)) return pattern.data();
  }
  return nullptr;
}
#else
inline pid_t ProcessId() {
  return getpid();
}
inline char* MakeScratchFolder(std::string& pattern) {
  return mkdtemp(pattern.data());
}
#endif

// The scratch folders of this process that are still there. A process that ends through
// std::exit (the child of a death test does) runs no destructor of a live ScratchFolder; this
// list's own destructor, run at exit, removes what they would have. Only the process that made a
// folder removes it: a forked child that exits leaves its parent's folders alone.
class LiveScratchFolders {
 public:
  static LiveScratchFolders& Get() {
    static LiveScratchFolders live;
    return live;
  }
  void Add(const std::filesystem::path& folder) { folders_.emplace(folder, ProcessId()); }
  void Remove(const std::filesystem::path& folder) { folders_.erase(folder); }

  ~LiveScratchFolders() {
    for (const auto& [folder, maker] : folders_) {
      std::error_code ignored;
      if (maker == ProcessId()) std::filesystem::remove_all(folder, ignored);
    }
  }

 private:
  LiveScratchFolders() = default;
  std::map<std::filesystem::path, decltype(ProcessId())> folders_;
};

// A fresh, empty folder, removed with its contents when the object goes.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bazvik-test-XXXXXX").string();
    if (MakeScratchFolder(pattern) == nullptr) {
      ADD_FAILURE() << "cannot make a scratch folder";
      return;
    }
    path_ = pattern;
    LiveScratchFolders::Get().Add(path_);
  }
  ~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    LiveScratchFolders::Get().Remove(path_);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const {
    return path_ / relative;
  }

  // Writes `bytes` exactly as given (no line-end translation) to `relative`, making the folders
  // on the way.
  void Write(const std::filesystem::path& relative, std::string_view bytes) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // The bytes of `relative`, or nothing when it cannot be read.
  std::optional<std::string> Read(const std::filesystem::path& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

// `folder` is the current folder while the object lives; the previous one comes back after.
class ScopedCurrentFolder {
 public:
  explicit ScopedCurrentFolder(const std::filesystem::path& folder)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~ScopedCurrentFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
  ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

// A scratch folder that is the current folder while it lives: the reference files are opened by
// bare name.
class CurrentScratchFolder : public ScratchFolder {
 private:
  ScopedCurrentFolder current_{path()};
};

// The environment variables that name the per-user folders (core/user_folders.h).
#ifdef _WIN32
inline constexpr const char* kConfigHomeVariable = "APPDATA";
inline constexpr const char* kDataHomeVariable = "LOCALAPPDATA";
#else
inline constexpr const char* kConfigHomeVariable = "XDG_CONFIG_HOME";
inline constexpr const char* kDataHomeVariable = "XDG_DATA_HOME";
#endif

// The environment variable `name` holds `value` (or is unset, for nullopt) while the object
// lives; its earlier state comes back after.
class ScopedEnvironmentVariable {
 public:
  ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value)
      : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) previous_ = old;
    Set(value);
  }
  ~ScopedEnvironmentVariable() { Set(previous_); }
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

 private:
  void Set(const std::optional<std::string>& value) const {
#ifdef _WIN32
    // Through the wide environment, which the program reads, with the value's UTF-8 as UTF-16;
    // an empty value unsets the variable.
    const auto wide = [](const std::string& text) {
      return std::filesystem::path(std::u8string(text.begin(), text.end())).wstring();
    };
    _wputenv_s(wide(name_).c_str(), value ? wide(*value).c_str() : L"");
#else
    if (value) {
      setenv(name_.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
#endif
  }

  std::string name_;
  std::optional<std::string> previous_;
};

}  // namespace bazvik
