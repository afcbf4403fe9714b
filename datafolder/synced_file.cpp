// SPDX-License-Identifier: MIT
// Whole, flushed files and one-step renames over the platform layer (core/os/), with the system's
// reason in every error.
#include "datafolder/synced_file.h"

#include <string>

#include "core/os/file_replace.h"
#include "core/os/system_file.h"

namespace bazvik {

namespace {

namespace fs = std::filesystem;

// Reference files are read by everyone and written by their owner (less what the umask takes).
constexpr unsigned kFileMode = 0644;

Error Describe(const fs::path& path, std::string_view what, SystemErrorCode error) {
  return Error{std::string(what) + " '" + path.string() + "': " + SystemErrorText(error)};
}

}  // namespace

Result<void> WriteSyncedFile(const fs::path& path, std::string_view bytes) {
  SystemErrorCode error = 0;
  SystemFile file = SystemFile::CreateOrEmpty(path, kFileMode, error);
  if (!file.is_open()) return Describe(path, "cannot create", error);
  if (const SystemErrorCode written = file.WriteAll(bytes); written != 0) {
    return Describe(path, "cannot write", written);
  }
  if (const SystemErrorCode flushed = file.Flush(); flushed != 0) {
    return Describe(path, "cannot write", flushed);
  }
  if (const SystemErrorCode closed = file.Close(); closed != 0) {
    return Describe(path, "cannot write", closed);
  }
  return Done();
}

Result<void> SyncPath(const fs::path& path) {
  std::error_code status;
  if (fs::is_directory(path, status)) {
    if (const SystemErrorCode flushed = FlushFolder(path); flushed != 0) {
      return Describe(path, "cannot flush", flushed);
    }
    return Done();
  }
  SystemErrorCode error = 0;
  SystemFile file = SystemFile::OpenForReading(path, error);
  if (!file.is_open()) return Describe(path, "cannot flush", error);
  if (const SystemErrorCode flushed = file.Flush(); flushed != 0) {
    return Describe(path, "cannot flush", flushed);
  }
  return Done();
}

Result<void> RenameIntoPlace(const fs::path& from, const fs::path& to) {
  if (const SystemErrorCode error = ReplaceFileInOneStep(from, to); error != 0) {
    return Describe(to, "cannot replace", error);
  }
  return Done();
}

}  // namespace bazvik
