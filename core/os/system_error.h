// SPDX-License-Identifier: MIT
// An error as the operating system reports it (errno on POSIX, GetLastError() on Windows), kept
// as a number until a message needs its text. The platform layer under core/os/ reports its
// failures this way; nothing above it looks at the number but through these functions.
#pragma once

#include <string>

namespace bazvik {

// 0: no error.
using SystemErrorCode = int;

// The error of the calling thread's last failed system call.
SystemErrorCode LastSystemError();

// The system's own text for `code` ("No such file or directory").
std::string SystemErrorText(SystemErrorCode code);

// True when `code` says that a file, or a folder on the way to it, does not exist.
bool IsNotFoundError(SystemErrorCode code);

// True when `code` says that there is no such file (ENOENT; on Windows, no such file or path),
// and not that a part of the path is no folder.
bool IsNoSuchFileError(SystemErrorCode code);

// The error that a write that stored nothing, without the system naming a reason, stands for
// (a full disk).
SystemErrorCode NoRoomError();

}  // namespace bazvik
