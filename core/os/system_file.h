// SPDX-License-Identifier: MIT
// An open file of the operating system, closed when the object goes: opened for reading, created
// exclusively (also under a name made unique), made or emptied for writing, written whole and
// flushed to the disk. Paths are UTF-8 inside the program; the Windows side converts them to wide
// strings at its calls. Files are opened so that another process may still rename or remove
// them, as on POSIX.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/os/system_error.h"

namespace bazvik {

#ifdef _WIN32
using NativeFileHandle = void*;  // HANDLE
#else
using NativeFileHandle = int;  // file descriptor
#endif

class SystemFile {
 public:
  SystemFile() = default;
  ~SystemFile();
  SystemFile(SystemFile&& other) noexcept;
  SystemFile& operator=(SystemFile&& other) noexcept;
  SystemFile(const SystemFile&) = delete;
  SystemFile& operator=(const SystemFile&) = delete;

  // The file at `path`, for reading. A link file of the data folder (see file_link.h) is followed.
  static SystemFile OpenForReading(const std::filesystem::path& path, SystemErrorCode& error);
  // A new file at `path`, for writing; fails when anything is there already.
  static SystemFile CreateExclusive(const std::filesystem::path& path, unsigned permissions,
                                    SystemErrorCode& error);
  // A new file for writing whose name is `pattern` with its last six characters, "XXXXXX",
  // replaced by letters and digits so that nothing of that name exists yet; `pattern` is given
  // the name made.
  static SystemFile CreateUnique(std::string& pattern, SystemErrorCode& error);
  // The file at `path` for writing, made when missing and emptied when there.
  static SystemFile CreateOrEmpty(const std::filesystem::path& path, unsigned permissions,
                                  SystemErrorCode& error);
  // The file at `path` for reading and writing, made (empty) when missing; not through a
  // symbolic link, and without waiting on a named pipe of that name. For lock files.
  static SystemFile OpenOrCreate(const std::filesystem::path& path, unsigned permissions,
                                 SystemErrorCode& error);

  bool is_open() const;
  NativeFileHandle native() const { return handle_; }

  struct Status {
    bool regular = false;      // a plain file, not a folder, device or pipe
    std::uint64_t size = 0;    // bytes
    unsigned permissions = 0;  // POSIX permission bits (Windows: 0644, or 0444 when read-only)
  };
  std::optional<Status> Stat() const;

  // Bytes read into `buffer`: 0 at the end, -1 on failure (LastSystemError says why).
  std::int64_t Read(char* buffer, std::size_t size);
  // The next Read starts `offset` bytes from the start of the file; 0, or the error.
  SystemErrorCode Seek(std::uint64_t offset);
  // Writes all of `bytes`; 0, or the error.
  SystemErrorCode WriteAll(std::string_view bytes);
  // Sets the permission bits (POSIX; nothing on Windows); 0, or the error.
  SystemErrorCode SetPermissions(unsigned permissions);
  // Flushes what was written to the disk; 0, or the error.
  SystemErrorCode Flush();
  // Closes the file; 0, or the error of the close.
  SystemErrorCode Close();

 private:
  explicit SystemFile(NativeFileHandle handle) : handle_(handle) {}
#ifdef _WIN32
  NativeFileHandle handle_ = nullptr;
#else
  NativeFileHandle handle_ = -1;
#endif
};

// The permission bits of a new file asked for with `requested`, less what the process's umask
// takes (Windows: `requested`).
unsigned NewFilePermissions(unsigned requested);

}  // namespace bazvik
