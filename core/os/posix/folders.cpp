// SPDX-License-Identifier: MIT
// Folders through POSIX calls. The leftover clean-up examines each file through a descriptor
// opened relative to the folder, and removes it only when its name still leads to that file.
#include "core/os/folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace bazvik {

namespace {

// Permissions of a folder made private (only the user: it holds personal settings).
constexpr mode_t kPrivateFolderMode = 0700;

std::string ParentOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

bool MakePrivateFolders(const std::string& folder) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) == 0) return S_ISDIR(status.st_mode);
  if (errno != ENOENT) return false;
  std::string parent = ParentOf(folder);
  if (parent != folder && !MakePrivateFolders(parent)) return false;
  if (::mkdir(folder.c_str(), kPrivateFolderMode) == 0) return true;
  return errno == EEXIST && ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

SystemErrorCode MakeUniqueFolder(std::string& pattern) {
  return ::mkdtemp(pattern.data()) != nullptr ? 0 : errno;
}

void RemoveLeftoverFiles(const std::string& folder,
                         const std::function<bool(std::string_view name)>& isLeftover,
                         std::time_t minimumAgeSeconds) {
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return;
  const int folderFd = ::dirfd(listing);
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(listing)) {
    if (!isLeftover(entry->d_name)) continue;
    // Not following a link, and not waiting on a named pipe that carries such a name.
    const int fd =
        ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {};
    struct stat named {};
    const bool leftover =
        ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
        opened.st_mtime <= now - minimumAgeSeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        // The name still leads to the file that was examined.
        ::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
    if (leftover) ::unlinkat(folderFd, entry->d_name, 0);
    ::close(fd);
  }
  ::closedir(listing);
}

bool IsWritableFile(const std::string& path) {
  return ::access(path.c_str(), W_OK) == 0;
}

}  // namespace bazvik
