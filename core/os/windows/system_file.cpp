// SPDX-License-Identifier: MIT
// Files as Windows handles. Every file is opened sharing read, write and delete access, so that
// another process can still replace or remove its name, as on POSIX.
#include "core/os/system_file.h"

#include <windows.h>

#include <algorithm>
#include <random>
#include <utility>

#include "core/os/utf8_path.h"
#include "core/os/windows/link_files.h"

namespace bazvik {

namespace {

// Passed on every open, so other processes can still open, rename or delete the file while this
// handle is held.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Stat maps only the read-only attribute: set gives 0444, clear gives 0644.
constexpr unsigned kReadOnlyPermissions = 0444;
constexpr unsigned kWritablePermissions = 0644;
// Trailing characters that CreateUnique replaces, and how many names it tries.
constexpr std::size_t kUniqueLetters = 6;
constexpr int kUniqueAttempts = 100;
// The most one ReadFile or WriteFile call is given.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

// INVALID_HANDLE_VALUE becomes nullptr, so `handle_ == nullptr` means "closed" throughout the
// class. `error` is 0 on success and GetLastError's value on failure.
HANDLE Open(const std::filesystem::path& path, DWORD access, DWORD disposition, DWORD flags,
            SystemErrorCode& error) {
  HANDLE handle = ::CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition,
                                flags | FILE_ATTRIBUTE_NORMAL, nullptr);
  error = handle == INVALID_HANDLE_VALUE ? LastSystemError() : 0;
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

}  // namespace

SystemFile::~SystemFile() {
  if (handle_ != nullptr) ::CloseHandle(handle_);
}

// The moved-from object is left with nullptr, so exactly one object closes the handle.
SystemFile::SystemFile(SystemFile&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

// The self-move check keeps the handle from being closed and then taken back as a dead value.
SystemFile& SystemFile::operator=(SystemFile&& other) noexcept {
  if (this != &other) {
    if (handle_ != nullptr) ::CloseHandle(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

// Link files along `path` are followed first; a circle or too deep a chain gives
// ERROR_CANT_RESOLVE_FILENAME and a closed file. The create and open-for-writing functions use
// `path` as given.
SystemFile SystemFile::OpenForReading(const std::filesystem::path& path, SystemErrorCode& error) {
  const std::optional<std::filesystem::path> resolved = ResolveLinkFiles(path);
  if (!resolved) {
    error = ERROR_CANT_RESOLVE_FILENAME;
    return {};
  }
  return SystemFile(Open(*resolved, GENERIC_READ, OPEN_EXISTING, 0, error));
}

// CREATE_NEW fails with ERROR_FILE_EXISTS when the name exists. `permissions` has no effect here.
SystemFile SystemFile::CreateExclusive(const std::filesystem::path& path, unsigned /*permissions*/,
                                       SystemErrorCode& error) {
  return SystemFile(Open(path, GENERIC_WRITE, CREATE_NEW, 0, error));
}

// Refills the last six characters of `pattern` from an mt19937 seeded by random_device and creates
// that file exclusively. A name clash leads to another attempt; success or any other error is
// returned at once. After 100 clashes the file is closed and `error` still holds the clash.
SystemFile SystemFile::CreateUnique(std::string& pattern, SystemErrorCode& error) {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  if (pattern.size() < kUniqueLetters) {
    error = ERROR_INVALID_PARAMETER;
    return {};
  }
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  for (int attempt = 0; attempt < kUniqueAttempts; ++attempt) {
    for (std::size_t i = pattern.size() - kUniqueLetters; i < pattern.size(); ++i) {
      pattern[i] = kLetters[pick(random)];
    }
    SystemFile file = CreateExclusive(Utf8Path(pattern), 0, error);
    // `error` is 0 on success, so a created file also leaves the loop here.
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return file;
  }
  return {};
}

// CREATE_ALWAYS empties an existing file to zero length or creates a new one.
SystemFile SystemFile::CreateOrEmpty(const std::filesystem::path& path, unsigned /*permissions*/,
                                     SystemErrorCode& error) {
  return SystemFile(Open(path, GENERIC_WRITE, CREATE_ALWAYS, 0, error));
}

SystemFile SystemFile::OpenOrCreate(const std::filesystem::path& path, unsigned /*permissions*/,
                                    SystemErrorCode& error) {
  // OPEN_ALWAYS leaves an existing file's content unchanged and creates an empty file only when
  // there is none.
  return SystemFile(Open(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, 0, error));
}

bool SystemFile::is_open() const {
  return handle_ != nullptr;
}

// The size joins the two 32-bit halves; for example, high 1 and low 5 give 4294967301. Directories
// and non-disk handles are not regular.
std::optional<SystemFile::Status> SystemFile::Stat() const {
  BY_HANDLE_FILE_INFORMATION information{};
  if (handle_ == nullptr || !::GetFileInformationByHandle(handle_, &information)) {
    return std::nullopt;
  }
  Status status;
  status.regular = ::GetFileType(handle_) == FILE_TYPE_DISK &&
                   (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  status.size = (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
  status.permissions = (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0
                           ? kReadOnlyPermissions
                           : kWritablePermissions;
  return status;
}

// At most 1 GiB is asked for per call, so the result may be less than `size` even before the end.
// It returns 0 at the end and -1 on any other failure.
std::int64_t SystemFile::Read(char* buffer, std::size_t size) {
  DWORD got = 0;
  if (!::ReadFile(handle_, buffer, static_cast<DWORD>(std::min(size, kLargestTransfer)), &got,
                  nullptr)) {
    // The writing end of a pipe has closed: the end of the input.
    return ::GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
  }
  return static_cast<std::int64_t>(got);
}

SystemErrorCode SystemFile::Seek(std::uint64_t offset) {
  LARGE_INTEGER distance{};
  distance.QuadPart = static_cast<LONGLONG>(offset);
  return ::SetFilePointerEx(handle_, distance, nullptr, FILE_BEGIN) ? 0 : LastSystemError();
}

// Loops because WriteFile may write less than asked, and each chunk is capped at 1 GiB so its
// length fits a DWORD. A call that writes zero bytes returns NoRoomError instead of looping
// forever.
SystemErrorCode SystemFile::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!::WriteFile(handle_, bytes.data(),
                     static_cast<DWORD>(std::min(bytes.size(), kLargestTransfer)), &written,
                     nullptr)) {
      return LastSystemError();
    }
    if (written == 0) return NoRoomError();
    bytes.remove_prefix(written);
  }
  return 0;
}

// Windows keeps no mode bits for the file, so this always succeeds without change.
SystemErrorCode SystemFile::SetPermissions(unsigned /*permissions*/) {
  return 0;
}

SystemErrorCode SystemFile::Flush() {
  return ::FlushFileBuffers(handle_) ? 0 : LastSystemError();
}

// A second Close returns 0. The handle is cleared before CloseHandle's result is known, so even a
// failed close leaves the object closed.
SystemErrorCode SystemFile::Close() {
  if (handle_ == nullptr) return 0;
  return ::CloseHandle(std::exchange(handle_, nullptr)) ? 0 : LastSystemError();
}

// No umask applies on Windows, so the requested bits come back unchanged.
unsigned NewFilePermissions(unsigned requested) {
  return requested;
}

}  // namespace bazvik
