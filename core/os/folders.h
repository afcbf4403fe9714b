// SPDX-License-Identifier: MIT
// Folders: made with their parents and kept private to the user, made under a unique name, and
// cleared of the leftovers of interrupted writes.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/os/system_error.h"

namespace bazvik {

// Makes `folder` and any missing folder above it, only the user's (0700 on POSIX); true when it
// exists as a folder afterwards.
bool MakePrivateFolders(const std::string& folder);

// A new, empty folder whose name is `pattern` with its last six characters, "XXXXXX", replaced by
// letters and digits; `pattern` is given the name made. 0, or the error.
SystemErrorCode MakeUniqueFolder(std::string& pattern);

// Removes the files in `folder` whose names `isLeftover` accepts and that an interrupted writer
// left: plain files of this user, unchanged for `minimumAgeSeconds`, that no writer still holds
// (locked on POSIX; open on Windows). Whatever cannot be examined stays.
void RemoveLeftoverFiles(const std::string& folder,
                         const std::function<bool(std::string_view name)>& isLeftover,
                         std::time_t minimumAgeSeconds);

// True when this process may write to the existing file `path`.
bool IsWritableFile(const std::string& path);

}  // namespace bazvik
