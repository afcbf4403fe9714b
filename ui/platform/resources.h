// SPDX-License-Identifier: MIT
// The program's resources: the resource script embedded in the program (bazvik.rc with the
// files it names), read once at first use. The dialog factory takes its templates from here;
// LoadIcon gives the icons.
#pragma once

#include <QIcon>
#include <optional>
#include <string>
#include <string_view>

#include "ui/platform/resource_script.h"

namespace bazvik::platform {

// Where the embedded script lies among the program's Qt resources; the files it names lie
// beside it.
inline constexpr const char* kResourceScriptPath = ":/bazvik.rc";
inline constexpr const char* kResourceFolder = ":/";

// The embedded script, or nullptr when it is missing or cannot be read (`error` says why).
const ResourceScript* ProgramResources(std::string* error = nullptr);

// The named template (names are not case-sensitive). Empty, with `error` set, when the script
// cannot be read or has no such dialog.
std::optional<DialogTemplate> LoadDialogTemplate(std::string_view name, std::string* error);

// The named icon resource; a null icon when there is none.
QIcon LoadIcon(std::string_view name);

}  // namespace bazvik::platform
