// SPDX-License-Identifier: MIT
// Folders on Windows. A writer holds its temporary file locked (file_lock.h) until the rename,
// so a leftover is a file old enough whose lock is free; the age covers the instant between its
// creation and its lock.
#include "core/os/folders.h"

#include <windows.h>

#include <chrono>
#include <system_error>

#include "core/os/file_lock.h"
#include "core/os/system_file.h"
#include "core/os/utf8_path.h"

namespace bazvik {

// The creation error is ignored. Success is judged only by whether a folder stands at the path
// afterwards, so a folder that already existed, or that another process made meanwhile, also
// counts.
bool MakePrivateFolders(const std::string& folder) {
  const std::filesystem::path path(std::u8string(folder.begin(), folder.end()));
  std::error_code status;
  std::filesystem::create_directories(path, status);
  return std::filesystem::is_directory(path, status);
}

// Overwrites the last six characters of `pattern` in place and tries to create that folder, up to
// 100 names. `pattern` keeps the last name tried. A pattern shorter than six gives
// ERROR_INVALID_PARAMETER.
SystemErrorCode MakeUniqueFolder(std::string& pattern) {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr std::size_t kUniqueLetters = 6;
  constexpr int kAttempts = 100;
  if (pattern.size() < kUniqueLetters) return ERROR_INVALID_PARAMETER;
  // The process id in the high 32 bits keeps two processes that start at the same instant from
  // drawing the same names.
  std::uint64_t mix =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (std::uint64_t{::GetCurrentProcessId()} << 32);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    for (std::size_t i = pattern.size() - kUniqueLetters; i < pattern.size(); ++i) {
      // One linear congruential step. Bits from 33 up are taken because the low bits of such a
      // generator repeat with short periods.
      mix = mix * 6364136223846793005ULL + 1442695040888963407ULL;
      pattern[i] = kLetters[(mix >> 33) % kLetters.size()];
    }
    const std::filesystem::path path(std::u8string(pattern.begin(), pattern.end()));
    if (::CreateDirectoryW(path.c_str(), nullptr)) return 0;
    // Only a name clash leads to another attempt; any other failure is returned at once.
    if (::GetLastError() != ERROR_ALREADY_EXISTS) return LastSystemError();
  }
  // All 100 names were taken.
  return ERROR_ALREADY_EXISTS;
}

void RemoveLeftoverFiles(const std::string& folder,
                         const std::function<bool(std::string_view name)>& isLeftover,
                         std::time_t minimumAgeSeconds) {
  std::error_code status;
  const auto now = std::filesystem::file_time_type::clock::now();
  for (const std::filesystem::directory_entry& entry :
       std::filesystem::directory_iterator(Utf8Path(folder), status)) {
    const std::u8string name = entry.path().filename().u8string();
    if (!isLeftover(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()))) {
      continue;
    }
    // A file is deleted only when it is regular, old enough and lockable; anything that cannot be
    // examined stays.
    if (!entry.is_regular_file(status)) continue;
    const auto changed = entry.last_write_time(status);
    // A file changed less than `minimumAgeSeconds` ago stays, since its writer may not have locked
    // it yet; an unreadable time keeps it too.
    if (status || now - changed < std::chrono::seconds(minimumAgeSeconds)) continue;
    SystemErrorCode error = 0;
    SystemFile file = SystemFile::OpenOrCreate(entry.path(), 0, error);
    // A file that cannot be opened, whose lock another writer holds, or whose file system has no
    // locks, stays.
    if (error != 0 || TryLockFile(file) != FileLockOutcome::kHeld) continue;
    // Closing gives up the lock; the deletion's result is not checked.
    file.Close();
    ::DeleteFileW(entry.path().c_str());
  }
}

// False when the attributes cannot be read, which includes a missing file.
bool IsWritableFile(const std::string& path) {
  const std::filesystem::path file(std::u8string(path.begin(), path.end()));
  const DWORD attributes = ::GetFileAttributesW(file.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}

}  // namespace bazvik
