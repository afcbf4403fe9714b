// SPDX-License-Identifier: MIT
// Whole files read through POSIX calls, so that a missing file, a folder in its place and a
// failing read are told apart and the size is known before anything is kept.
#include "core/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace bazvik {

WholeFile ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
  WholeFile file;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    file.outcome = (errno == ENOENT || errno == ENOTDIR) ? WholeFileOutcome::kMissing
                                                         : WholeFileOutcome::kFailed;
    return file;
  }
  struct stat status {};
  bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  if (ok) file.permissions = static_cast<unsigned>(status.st_mode & 07777);
  if (ok && static_cast<std::size_t>(status.st_size) > maxBytes) {
    ::close(fd);
    file.outcome = WholeFileOutcome::kTooLarge;
    return file;
  }
  if (ok) file.bytes.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[8192];
  while (ok) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    // A file that grows while it is read is held to the cap as well.
    if (file.bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
      ::close(fd);
      file.bytes.clear();
      file.outcome = WholeFileOutcome::kTooLarge;
      return file;
    }
    file.bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ok = (::close(fd) == 0) && ok;
  file.outcome = ok ? WholeFileOutcome::kRead : WholeFileOutcome::kFailed;
  if (!ok) file.bytes.clear();
  return file;
}

Result<std::string> ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
  WholeFile file = ReadWholeFile(path, maxBytes);
  if (file.outcome == WholeFileOutcome::kRead) return std::move(file.bytes);
  if (file.outcome == WholeFileOutcome::kTooLarge) {
    constexpr std::size_t kMebibyte = std::size_t{1024} * 1024;
    return Error{
        "'" + path.string() + "' is larger than " + std::to_string(maxBytes / kMebibyte) + " MiB",
        0, 0, kExitDataError};
  }
  return Error{"cannot read '" + path.string() + "'"};
}

}  // namespace bazvik
