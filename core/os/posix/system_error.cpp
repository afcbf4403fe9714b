// SPDX-License-Identifier: MIT
// System errors as errno values.
#include "core/os/system_error.h"

#include <cerrno>
#include <cstring>

namespace bazvik {

SystemErrorCode LastSystemError() {
  return errno;
}

std::string SystemErrorText(SystemErrorCode code) {
  return std::strerror(code);
}

bool IsNotFoundError(SystemErrorCode code) {
  // ENOTDIR counts too: a part of the path is a plain file, so nothing can lie below it.
  return code == ENOENT || code == ENOTDIR;
}

bool IsNoSuchFileError(SystemErrorCode code) {
  return code == ENOENT;
}

// WriteAll reports this when write(2) stores zero bytes without errno.
SystemErrorCode NoRoomError() {
  return ENOSPC;
}

}  // namespace bazvik
