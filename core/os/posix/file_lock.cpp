// SPDX-License-Identifier: MIT
// File locks with flock(2).
#include "core/os/file_lock.h"

#include <sys/file.h>

#include <cerrno>

namespace bazvik {

FileLockOutcome TryLockFile(const SystemFile& file) {
  // A call cut short by a signal (EINTR) is tried again rather than counted as a failure.
  while (::flock(file.native(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // With LOCK_NB, a lock held through another open file description fails at once with
    // EWOULDBLOCK.
    if (errno == EWOULDBLOCK) return FileLockOutcome::kBusy;
    return errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS ? FileLockOutcome::kUnsupported
                                                                     : FileLockOutcome::kFailed;
  }
  return FileLockOutcome::kHeld;
}

bool LockFile(const SystemFile& file) {
  // No EINTR retry here, so an interrupted wait returns false.
  return ::flock(file.native(), LOCK_EX) == 0;
}

}  // namespace bazvik
