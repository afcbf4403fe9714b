// SPDX-License-Identifier: MIT
// An exclusive lock on an open file, held by one process at a time (flock(2) on POSIX, LockFileEx
// on Windows). The lock goes when the file is closed, and with its process however it ends.
#pragma once

#include "core/os/system_file.h"

namespace bazvik {

enum class FileLockOutcome {
  kHeld,         // the lock is this process's
  kBusy,         // another holds it
  kUnsupported,  // the file system has no locks
  kFailed,       // any other failure
};

// Takes the lock when it is free, without waiting.
FileLockOutcome TryLockFile(const SystemFile& file);

// Takes the lock, waiting as long as another holds it. True when held.
bool LockFile(const SystemFile& file);

}  // namespace bazvik
