// SPDX-License-Identifier: MIT
// Whole, flushed files and one-step renames over POSIX calls, with the system's reason in every
// error.
#include "datafolder/synced_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace bazvik {

namespace {

namespace fs = std::filesystem;

// Reference files are read by everyone and written by their owner (less what the umask takes).
constexpr mode_t kFileMode = 0644;

Error Describe(const fs::path& path, std::string_view what, int error) {
  return Error{std::string(what) + " '" + path.string() + "': " + std::strerror(error)};
}

}  // namespace

Result<void> WriteSyncedFile(const fs::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
  if (fd < 0) return Describe(path, "cannot create", errno);
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int why = written < 0 ? errno : ENOSPC;
      ::close(fd);
      return Describe(path, "cannot write", why);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (::fsync(fd) != 0) {
    const int why = errno;
    ::close(fd);
    return Describe(path, "cannot write", why);
  }
  if (::close(fd) != 0) return Describe(path, "cannot write", errno);
  return Done();
}

Result<void> SyncPath(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Describe(path, "cannot flush", errno);
  if (::fsync(fd) != 0) {
    const int why = errno;
    ::close(fd);
    return Describe(path, "cannot flush", why);
  }
  ::close(fd);
  return Done();
}

Result<void> RenameIntoPlace(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return Describe(to, "cannot replace", errno);
  return Done();
}

}  // namespace bazvik
