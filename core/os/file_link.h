// SPDX-License-Identifier: MIT
// A name that leads to another, replaced in one step: how the data folder switches its set. On
// POSIX it is a symbolic link. Windows gives symbolic links to administrators only, so there it
// is a small link file ("!<symlink>" and the target as UTF-8, with the system attribute);
// SystemFile::OpenForReading follows such files anywhere in a path, as POSIX follows links, so that
// every reader of the data folder reads through them. A link is made at a fresh name and then put
// in the place of the old one by ReplaceFileInOneStep (file_replace.h).
#pragma once

#include <filesystem>
#include <optional>

#include "core/os/system_error.h"

namespace bazvik {

// Makes a new link at `link` that leads to `target` (relative to the link's folder); fails when
// anything is at `link` already. 0, or the error.
SystemErrorCode MakeLink(const std::filesystem::path& target, const std::filesystem::path& link);

// Where `link` leads, as it was made, when it is a link.
std::optional<std::filesystem::path> ReadLink(const std::filesystem::path& link);

// True when `path` is a link (not followed).
bool IsLink(const std::filesystem::path& path);

// `path` with every link in it followed, when its last name is a link, so that a file behind a
// link can be replaced without replacing the link; `path` itself when its last name is not a
// link; nullopt when the link cannot be followed.
std::optional<std::filesystem::path> FollowLink(const std::filesystem::path& path);

}  // namespace bazvik
