// SPDX-License-Identifier: MIT
// The link files that stand for symbolic links on Windows (see core/os/file_link.h), as the
// Windows side of the platform layer reads them. Not for use above core/os/.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace bazvik {

// What a link file begins with; the target follows as UTF-8.
inline constexpr std::string_view kLinkFileMark = "!<symlink>";

// The target written in the link file at `path`, when `path` is one.
std::optional<std::filesystem::path> LinkFileTarget(const std::filesystem::path& path);

// `path` with every link file on it followed; `path` itself when there is none, nullopt when the
// links lead round in a circle or too deep.
std::optional<std::filesystem::path> ResolveLinkFiles(const std::filesystem::path& path);

}  // namespace bazvik
