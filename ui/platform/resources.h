// SPDX-License-Identifier: MIT
// The program's resources: the resource script embedded in the program (bazvik.rc with the
// files it names), read once at first use. The dialog factory takes its templates from here;
// LoadIcon gives the icons.
#pragma once

#include <QIcon>
#include <string_view>

#include "core/result.h"
#include "ui/platform/resource_script.h"

namespace bazvik::platform {

// Where the embedded script lies among the program's Qt resources; the files it names lie
// beside it.
inline constexpr const char* kResourceScriptPath = ":/bazvik.rc";
inline constexpr const char* kResourceFolder = ":/";

// The embedded script (read once; the same object every time), or why it is missing or cannot
// be read.
Result<const ResourceScript*> ProgramResources();

// The named template (names are not case-sensitive), or why there is none: the script cannot be
// read, or it has no such dialog.
Result<DialogTemplate> LoadDialogTemplate(std::string_view name);

// The named icon resource; a null icon when there is none.
QIcon LoadIcon(std::string_view name);

}  // namespace bazvik::platform
