// SPDX-License-Identifier: MIT
// The private-profile service: named values in an INI-style settings file. Bazvik keeps its home
// location in one (home_location.h); the service itself knows nothing of what it stores.
//
// Layout: a line "[name]" opens a section, a line "key=value" is an entry, a line whose first
// non-blank character is ';' is a comment. Section and key names match without regard to the case
// of A-Z; blanks (space, tab) around names and values are dropped on read. A write replaces or adds
// one entry and keeps every other byte of the file, its line ends (LF or CRLF) included.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bazvik {

// Where a file name lands: a name without '/' is a bare name and lies in Bazvik's settings
// folder, $XDG_CONFIG_HOME/bazvik (~/.config/bazvik when XDG_CONFIG_HOME is unset, empty or not
// absolute); any other name is used as it is. Empty when a bare name has no folder to go to
// (neither XDG_CONFIG_HOME nor HOME usable).
std::string PrivateProfilePath(std::string_view fileName);

// The value stored under `key` in `section` of `fileName`, cut to `room` - 1 characters (room
// counts a terminator, as in the classic service); `defaultText`, cut the same way, when the
// file, the section or the key does not exist or cannot be read. When a name occurs more than
// once, the first entry of that key in any section of that name, in file order, wins. Never
// creates a file or a folder.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultText, std::size_t room,
                                    std::string_view fileName);

// Stores `value` under `key` in `section` of `fileName`, replacing the entry that a read would
// find or adding one after the last entry of the first section of that name (a new section goes
// at the end of the file). The value is written as given, blanks included. The file and
// its folder are created as needed. The new file is written beside the old one, flushed to disk
// and renamed over it, so the file on disk is always either the old one or the new one. The
// write first removes what interrupted writes of the same file left in its folder: temporary
// files named "." + file name + "." + six letters or digits, unchanged for a minute and not locked
// by a writer still filling them.
// Returns false, leaving the file as it was, when:
//   - a name or the value holds CR, LF or NUL, the section is empty or holds ']', the key is
//     empty, holds '=' or begins with ';' or '[' (such entries could not be read back);
//   - the folder cannot be created, the old file cannot be read or is not writable, or writing,
//     flushing or renaming the new file fails (no room on disk, no permission, ...).
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view fileName);

// The two services on the bytes of a settings file in memory: what GetPrivateProfileString gives
// for a file of these bytes (an empty `file` stands for a missing one), and the bytes that
// WritePrivateProfileString would put in its place, nullopt when it refuses the names or the
// value. The file functions above read and write through these.
std::string GetProfileStringFromText(std::string_view file, std::string_view section,
                                     std::string_view key, std::string_view defaultText,
                                     std::size_t room);
std::optional<std::string> WriteProfileStringToText(std::string_view file, std::string_view section,
                                                    std::string_view key, std::string_view value);

}  // namespace bazvik
