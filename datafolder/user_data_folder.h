// SPDX-License-Identifier: MIT
// The per-user data folder that bazvik-launch starts the window program in and that update-cty
// and install-data fill by default: $XDG_DATA_HOME/bazvik, or ~/.local/share/bazvik.
#pragma once

#include <filesystem>
#include <optional>

namespace bazvik {

// Empty when neither an absolute XDG_DATA_HOME nor HOME is set. A relative XDG_DATA_HOME is
// ignored, as the XDG base directory rules say.
std::optional<std::filesystem::path> UserDataFolder();

}  // namespace bazvik
