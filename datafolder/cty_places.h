// SPDX-License-Identifier: MIT
// Where a cty.dat is looked for when none is named: the per-user data folder's, the installed
// share folder's (found from the running program's own folder) and Debian's hamradio-files'.
// bazvik-cli call and turn read the first that exists.
#pragma once

#include <filesystem>
#include <vector>

namespace bazvik {

// The cty files tried when none is given, in order.
std::vector<std::filesystem::path> DefaultCtyFiles();

// The first of DefaultCtyFiles that is a plain file; empty when none is.
std::filesystem::path FirstDefaultCtyFile();

}  // namespace bazvik
