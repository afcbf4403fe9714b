// SPDX-License-Identifier: MIT
// The program's main sequence: route the window class library through the custom-control
// library, load the country table and then the prefix table, construct the application
// "Morvane" (main window shown, then the home location loaded), run the message loop, shut
// down. main() runs it once a Qt application object exists; the start-up tests run it too.
#pragma once

namespace bazvik {

// Runs the whole sequence and gives the exit status. The fatal stop for exhausted memory does
// not return: it ends the process with status 203.
int RunMainSequence();

}  // namespace bazvik
