// SPDX-License-Identifier: MIT
// The program's embedded resources: the resource script bazvik.rc and the icon it names, built
// into every program that links bazvik_resources. The windowing layer reads them at run time.
#pragma once

namespace bazvik {

// True when the embedded resource script is present (a program built without it cannot make
// its windows).
bool ProgramResourcesPresent();

}  // namespace bazvik
