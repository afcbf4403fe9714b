// SPDX-License-Identifier: MIT
// The help requests of Bazvik's windows: the help file, the keywords the windows ask the help
// viewer for, and the name under which the main window tells the viewer to quit. Used by the main
// window, its prefix field, the home location dialog, the rotator address dialog, and through the
// help request (help_request.h) by the map and Spots windows.
#pragma once

namespace bazvik {

inline constexpr const char* kHelpFileName = "bazvik.hlp";
inline constexpr const char* kHelpFileQuitName = "Bazvik.Hlp";  // the viewer compares names
                                                                // without regard to case
inline constexpr const char* kHelpIndexKeyword = "Bazvik Index";
inline constexpr const char* kHelpOwnCoordsKeyword = "Setting Own Coords";
inline constexpr const char* kHelpRotatorAddressKeyword = "Rotator Address";
inline constexpr const char* kHelpMapKeyword = "Map";      // F1 in the map window
inline constexpr const char* kHelpSpotsKeyword = "Spots";  // F1 in the Spots window

}  // namespace bazvik
