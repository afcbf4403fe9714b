// SPDX-License-Identifier: MIT
// The folder of the running program's own file (/proc/self/exe on Linux, GetModuleFileNameW on
// Windows), where an installation or an unpacked archive keeps its bundled data relative to it.
#pragma once

#include <filesystem>

namespace bazvik {

// Empty when the system does not say.
std::filesystem::path ProgramFolder();

}  // namespace bazvik
