// SPDX-License-Identifier: MIT
// The per-user folders of the XDG base directory rules, from the environment: where the settings
// file lives (the config home) and where the per-user data folder lies (the data home). The one
// reading of XDG_CONFIG_HOME, XDG_DATA_HOME and HOME.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace bazvik {

// The name of Bazvik's own folder inside each of them.
inline constexpr std::string_view kUserFolderName = "bazvik";

// $XDG_CONFIG_HOME, or ~/.config when it is unset, empty or relative (a relative one is ignored,
// as the rules say). Empty when neither it nor a non-empty HOME is there.
std::optional<std::filesystem::path> UserConfigHome();

// $XDG_DATA_HOME, or ~/.local/share, by the same rules.
std::optional<std::filesystem::path> UserDataHome();

}  // namespace bazvik
