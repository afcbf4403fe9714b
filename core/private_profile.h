// SPDX-License-Identifier: MIT
// The private-profile service: named values in an INI-style settings file. Bazvik keeps its home
// location in one (home_location.h); the service itself knows nothing of what it stores.
//
// Layout: a line "[name]" opens a section, a line "key=value" is an entry, a line whose first
// non-blank character is ';' is a comment. Section and key names match without regard to the case
// of A-Z; blanks (space, tab) around names and values are dropped on read. A write replaces or adds
// one entry and keeps every other byte of the file, its line ends (LF or CRLF) included.
//
// Several programs write the same file (the window and bazvik-cli). A write holds an advisory
// lock (flock) on a lock file beside the settings file, "." + file name + ".lock", from its read of
// the old file to the rename of the new one, so that no write is built on a file that another
// write is replacing. Entries that belong together (latitude and longitude) are written in one
// replacement and read from one read, so that nobody sees one without the other.
#pragma once

#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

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
// Fails, leaving the file as it was and saying why, when:
//   - a name or the value holds CR, LF or NUL, the section is empty or holds ']', the key is
//     empty, holds '=' or begins with ';' or '[' (such entries could not be read back);
//   - the folder cannot be created, the old file cannot be read or is not writable, or writing,
//     flushing or renaming the new file fails (no room on disk, no permission, ...);
//   - another writer of the file holds its lock for longer than kProfileLockWaitBound (a program
//     stopped or hung in the middle of a write, or a disk that takes that long to flush): the
//     write gives up rather than hang.
Result<void> WriteProfileEntry(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view fileName);

// The classic form of WriteProfileEntry that the window's dialogs use: true when it stored the
// value, false (without the reason) when it failed.
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view fileName);

// Longest a write waits for the lock that another write of the same file holds. A write holds it
// for milliseconds; a writer that holds it longer is stopped or hung, and the window must not
// freeze behind it. A writer that died holds nothing: the lock goes with its process.
inline constexpr std::chrono::milliseconds kProfileLockWaitBound{3000};

// What a test may replace (see HACKING.md, "Test seams").
struct ProfileLockSlots {
  // How long a write waits for the lock: kProfileLockWaitBound.
  std::chrono::milliseconds waitBound = kProfileLockWaitBound;
};
ProfileLockSlots& TheProfileLockSlots();

// The name of the lock file of settings file `fileName` (its last path component): "." + name +
// ".lock", in the same folder. It stays there between writes, empty; the clean-up of temporary
// files never takes it for one.
std::string ProfileLockFileName(std::string_view fileName);

// One entry of `section` to be written: its key and the value to store.
struct ProfileEntry {
  std::string_view key;
  std::string_view value;
};

// Writes `entries` in `section` of `fileName` in one replacement of the file: a reader finds all
// of them or none, and the file afterwards is byte for byte what WriteProfileEntry of each entry
// in turn would have made. Fails, leaving the file as it was, when any entry is refused (as
// WriteProfileEntry refuses it), when there is no entry, or when the write fails.
Result<void> WriteProfileEntries(std::string_view section, std::span<const ProfileEntry> entries,
                                 std::string_view fileName);
inline Result<void> WriteProfileEntries(std::string_view section,
                                        std::initializer_list<ProfileEntry> entries,
                                        std::string_view fileName) {
  return WriteProfileEntries(section, std::span(entries.begin(), entries.size()), fileName);
}

// The classic form of WriteProfileEntries: true when every entry was stored.
bool WritePrivateProfileStrings(std::string_view section, std::span<const ProfileEntry> entries,
                                std::string_view fileName);
inline bool WritePrivateProfileStrings(std::string_view section,
                                       std::initializer_list<ProfileEntry> entries,
                                       std::string_view fileName) {
  return WritePrivateProfileStrings(section, std::span(entries.begin(), entries.size()), fileName);
}

// One value of `section` to be read: its key, the text given when it is missing, and its room
// (as for GetPrivateProfileString).
struct ProfileRead {
  std::string_view key;
  std::string_view defaultText;
  std::size_t room;
};

// What GetPrivateProfileString gives for each of `reads`, in their order, from one read of the
// file: values that one write stored together are read together.
std::vector<std::string> GetPrivateProfileStrings(std::string_view section,
                                                  std::span<const ProfileRead> reads,
                                                  std::string_view fileName);

// The two services on the bytes of a settings file in memory: what GetPrivateProfileString gives
// for a file of these bytes (an empty `file` stands for a missing one), and the bytes that
// WriteProfileEntry would put in its place, or why it refuses the names or the value. The file
// functions above read and write through these.
std::string GetProfileStringFromText(std::string_view file, std::string_view section,
                                     std::string_view key, std::string_view defaultText,
                                     std::size_t room);
Result<std::string> WriteProfileStringToText(std::string_view file, std::string_view section,
                                             std::string_view key, std::string_view value);
// The same for several entries of a section and several values: what WriteProfileEntries would
// put in place of `file` (or why it refuses them), and what GetPrivateProfileStrings gives.
Result<std::string> WriteProfileStringsToText(std::string_view file, std::string_view section,
                                              std::span<const ProfileEntry> entries);
std::vector<std::string> GetProfileStringsFromText(std::string_view file, std::string_view section,
                                                   std::span<const ProfileRead> reads);

}  // namespace bazvik
