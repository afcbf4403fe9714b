// SPDX-License-Identifier: MIT
// One-step replacement with rename(2), made durable with fsync(2) of the folder.
#include "core/os/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace bazvik {

SystemErrorCode ReplaceFileInOneStep(const std::filesystem::path& from,
                                     const std::filesystem::path& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

SystemErrorCode FlushFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  const SystemErrorCode flushed = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return flushed;
}

}  // namespace bazvik
