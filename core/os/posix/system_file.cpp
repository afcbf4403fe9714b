// SPDX-License-Identifier: MIT
// Files as POSIX file descriptors, opened close-on-exec.
#include "core/os/system_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <utility>

namespace bazvik {

// -1 marks an empty or moved-from object; the close error is lost here, so Close is the call that
// reports it.
SystemFile::~SystemFile() {
  if (handle_ >= 0) ::close(handle_);
}

// The source is left at -1 so that only one object ever closes the descriptor.
SystemFile::SystemFile(SystemFile&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

SystemFile& SystemFile::operator=(SystemFile&& other) noexcept {
  // Without this check, a self-move would close the descriptor it is about to keep.
  if (this != &other) {
    if (handle_ >= 0) ::close(handle_);
    handle_ = std::exchange(other.handle_, -1);
  }
  return *this;
}

namespace {

SystemFile::Status StatusOf(const struct stat& status) {
  // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the type
  // bits: a regular file's 0100644 gives 0644.
  return {S_ISREG(status.st_mode), static_cast<std::uint64_t>(status.st_size),
          static_cast<unsigned>(status.st_mode & 07777)};
}

}  // namespace

SystemFile SystemFile::OpenForReading(const std::filesystem::path& path, SystemErrorCode& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // On failure fd is -1, so the object returned is not open and `error` holds errno.
  error = fd < 0 ? errno : 0;
  return SystemFile(fd);
}

SystemFile SystemFile::CreateExclusive(const std::filesystem::path& path, unsigned permissions,
                                       SystemErrorCode& error) {
  // O_EXCL fails with EEXIST when anything, a symbolic link included, already has the name.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                        static_cast<mode_t>(permissions));
  error = fd < 0 ? errno : 0;
  return SystemFile(fd);
}

SystemFile SystemFile::CreateUnique(std::string& pattern, SystemErrorCode& error) {
  // mkostemp rewrites the trailing "XXXXXX" of `pattern` in place, so the string must end with
  // those six characters.
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  error = fd < 0 ? errno : 0;
  return SystemFile(fd);
}

SystemFile SystemFile::CreateOrEmpty(const std::filesystem::path& path, unsigned permissions,
                                     SystemErrorCode& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                        static_cast<mode_t>(permissions));
  error = fd < 0 ? errno : 0;
  return SystemFile(fd);
}

SystemFile SystemFile::OpenOrCreate(const std::filesystem::path& path, unsigned permissions,
                                    SystemErrorCode& error) {
  // O_NOFOLLOW fails when the last name is a symbolic link; O_NONBLOCK keeps open from waiting on
  // a named pipe.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                        static_cast<mode_t>(permissions));
  error = fd < 0 ? errno : 0;
  return SystemFile(fd);
}

bool SystemFile::is_open() const {
  return handle_ >= 0;
}

std::optional<SystemFile::Status> SystemFile::Stat() const {
  struct stat status {};
  if (handle_ < 0 || ::fstat(handle_, &status) != 0) return std::nullopt;
  return StatusOf(status);
}

std::int64_t SystemFile::Read(char* buffer, std::size_t size) {
  while (true) {
    const ssize_t got = ::read(handle_, buffer, size);
    if (got < 0 && errno == EINTR) continue;
    return got;
  }
}

SystemErrorCode SystemFile::Seek(std::uint64_t offset) {
  // Larger offsets would turn negative in the off_t cast, so they are refused with EINVAL.
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return EINVAL;
  return ::lseek(handle_, static_cast<off_t>(offset), SEEK_SET) < 0 ? errno : 0;
}

SystemErrorCode SystemFile::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(handle_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // Short writes loop on the bytes left; a write of zero bytes sets no errno, so it is reported
    // as ENOSPC.
    if (written <= 0) return written < 0 ? errno : ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

SystemErrorCode SystemFile::SetPermissions(unsigned permissions) {
  return ::fchmod(handle_, static_cast<mode_t>(permissions)) == 0 ? 0 : errno;
}

SystemErrorCode SystemFile::Flush() {
  return ::fsync(handle_) == 0 ? 0 : errno;
}

SystemErrorCode SystemFile::Close() {
  if (handle_ < 0) return 0;
  // handle_ becomes -1 before the close, so the destructor never closes it again, even when the
  // close fails.
  const int closed = ::close(std::exchange(handle_, -1));
  return closed == 0 ? 0 : errno;
}

unsigned NewFilePermissions(unsigned requested) {
  // The umask can only be read by setting it, so it is set to 0 and restored at once; 0666 asked
  // for with umask 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return requested & ~static_cast<unsigned>(mask);
}

}  // namespace bazvik
