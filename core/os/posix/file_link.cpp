// SPDX-License-Identifier: MIT
// Links as symbolic links.
#include "core/os/file_link.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace bazvik {

// symlink(2) stores `target` as given, so a relative target is later resolved from the link's own
// folder, not from the caller's working folder; it fails with EEXIST when the name is already
// taken.
SystemErrorCode MakeLink(const std::filesystem::path& target, const std::filesystem::path& link) {
  return ::symlink(target.c_str(), link.c_str()) == 0 ? 0 : errno;
}

std::optional<std::filesystem::path> ReadLink(const std::filesystem::path& link) {
  std::error_code status;
  // symlink_status does not follow the link, and with the error_code form a missing name gives a
  // non-link status instead of throwing, so it yields nullopt.
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(link, status))) {
    return std::nullopt;
  }
  std::filesystem::path target = std::filesystem::read_symlink(link, status);
  if (status) return std::nullopt;
  return target;
}

bool IsLink(const std::filesystem::path& path) {
  std::error_code status;
  return std::filesystem::is_symlink(std::filesystem::symlink_status(path, status));
}

std::optional<std::filesystem::path> FollowLink(const std::filesystem::path& path) {
  struct stat status {};
  // A name that cannot be examined, or is no link, comes back unchanged rather than as nullopt.
  if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
  // realpath follows every link along the path and fails when one dangles; its buffer is malloc'd,
  // so it is freed once copied.
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return std::nullopt;
  std::filesystem::path target(resolved);
  std::free(resolved);
  return target;
}

}  // namespace bazvik
