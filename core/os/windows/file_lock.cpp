// SPDX-License-Identifier: MIT
// File locks with LockFileEx over the whole range of the file.
#include "core/os/file_lock.h"

#include <windows.h>

namespace bazvik {

namespace {

// Always takes an exclusive lock; `flags` only adds LOCKFILE_FAIL_IMMEDIATELY or nothing. The
// zeroed OVERLAPPED starts the range at offset 0, and MAXDWORD in both length halves covers the
// whole file whatever its size.
bool Lock(const SystemFile& file, DWORD flags) {
  OVERLAPPED start{};
  return ::LockFileEx(file.native(), LOCKFILE_EXCLUSIVE_LOCK | flags, 0, MAXDWORD, MAXDWORD,
                      &start) != 0;
}

}  // namespace

// Never waits. A lock held through another handle gives kBusy. A file system without byte-range
// locks gives kUnsupported, and any other error gives kFailed.
FileLockOutcome TryLockFile(const SystemFile& file) {
  if (Lock(file, LOCKFILE_FAIL_IMMEDIATELY)) return FileLockOutcome::kHeld;
  switch (::GetLastError()) {
    case ERROR_LOCK_VIOLATION:
    case ERROR_IO_PENDING:
      return FileLockOutcome::kBusy;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
      return FileLockOutcome::kUnsupported;
    default:
      return FileLockOutcome::kFailed;
  }
}

// Waits as long as it takes for the lock; false only on failure.
bool LockFile(const SystemFile& file) {
  return Lock(file, 0);
}

}  // namespace bazvik
