// SPDX-License-Identifier: MIT
// The per-user folders: where the settings file lives (the config home) and where the per-user
// data folder lies (the data home). On POSIX systems the XDG base directory rules, the one
// reading of XDG_CONFIG_HOME, XDG_DATA_HOME and HOME; on Windows %APPDATA% and %LOCALAPPDATA%,
// as Windows programs keep them. The implementations lie in core/os/.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace bazvik {

// The name of Bazvik's own folder inside each of them.
#ifdef _WIN32
inline constexpr std::string_view kUserFolderName = "Bazvik";
#else
inline constexpr std::string_view kUserFolderName = "bazvik";
#endif

// What a message says when there is no config home.
#ifdef _WIN32
inline constexpr std::string_view kNoConfigHomeText =
    "APPDATA names no folder for the settings file";
#else
inline constexpr std::string_view kNoConfigHomeText =
    "neither XDG_CONFIG_HOME nor HOME names a folder for the settings file";
#endif

// $XDG_CONFIG_HOME, or ~/.config when it is unset, empty or relative (a relative one is ignored,
// as the rules say). Empty when neither it nor a non-empty HOME is there. Windows: %APPDATA%,
// empty when unset or relative.
std::optional<std::filesystem::path> UserConfigHome();

// $XDG_DATA_HOME, or ~/.local/share, by the same rules. Windows: %LOCALAPPDATA%.
std::optional<std::filesystem::path> UserDataHome();

}  // namespace bazvik
