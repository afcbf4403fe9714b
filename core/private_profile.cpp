// SPDX-License-Identifier: MIT
// The private-profile service on the files of the platform layer (core/os/). A write never edits
// the file in place: the whole new content goes to a temporary file in the same folder, which is
// flushed to disk and renamed over the old file, so a crash or a full disk leaves either the old
// file or the new one. A temporary file that an interrupted write left behind is removed by a later
// write.
//
// Writers of the same file take turns through a lock on its lock file (core/os/file_lock.h), held
// from the read of the old file to the rename of the new one. Without it, two writes that read the
// same old file would each rename their own new file over it, and the second would drop the first
// one's entry. Readers take no lock: the rename shows them a whole file, old or new.
#include "core/private_profile.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "core/ascii_text.h"
#include "core/os/file_link.h"
#include "core/os/file_lock.h"
#include "core/os/file_replace.h"
#include "core/os/folders.h"
#include "core/os/system_error.h"
#include "core/os/system_file.h"
#include "core/os/utf8_path.h"
#include "core/user_folders.h"
#include "core/whole_file.h"

namespace bazvik {

namespace {

// Longest settings file the service reads; a longer one is not a file of ours and is read as
// missing, and written to not at all.
constexpr std::size_t kSettingsFileMaxBytes = std::size_t{64} * 1024 * 1024;
// Permissions asked for a new settings file, before the umask.
constexpr unsigned kNewFileMode = 0666;
// A UTF-8 byte order mark that an editor may have put at the start of the file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The random part that SystemFile::CreateUnique puts at the end of a temporary file's name: this
// many letters and digits.
constexpr std::size_t kTemporarySuffixLength = 6;
// Seconds since its last change after which a temporary file that no writer holds is taken for
// the leftover of an interrupted write. A writer locks its temporary file from its creation until
// the rename; the age also covers the instant between the two.
constexpr std::time_t kLeftoverAgeSeconds = 60;
// Pause between two attempts at a writer lock that another writer holds: short beside a write's
// milliseconds under the lock.
constexpr std::chrono::microseconds kLockRetryPause{500};

bool SameName(std::string_view a, std::string_view b) {
  return EqualNoCase(a, b);
}

bool HoldsLineBreakOrNul(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// One line of the file, as byte offsets: [begin, contentEnd) is the text, [contentEnd, end) the
// line end (LF, CRLF, or nothing on a last line without one).
struct Line {
  enum class Kind { kBlank, kComment, kSection, kEntry, kOther };
  Kind kind = Kind::kOther;
  std::size_t begin = 0;
  std::size_t contentEnd = 0;
  std::size_t end = 0;
  bool terminated = false;     // ends in LF (a last line may not)
  std::string_view name;       // section name or entry key, trimmed
  std::size_t valueBegin = 0;  // entries: just after the '='
};

std::vector<Line> SplitLines(std::string_view file) {
  std::vector<Line> lines;
  std::size_t position = 0;
  while (position < file.size()) {
    Line line;
    line.begin = position;
    std::size_t newline = file.find('\n', position);
    line.end = newline == std::string_view::npos ? file.size() : newline + 1;
    line.contentEnd = newline == std::string_view::npos ? file.size() : newline;
    line.terminated = newline != std::string_view::npos;
    // A CR before the LF belongs to the line end; a stray CR at the very end is dropped with it.
    if (line.contentEnd > line.begin && file[line.contentEnd - 1] == '\r') --line.contentEnd;

    std::size_t textBegin = line.begin;
    if (textBegin == 0 && file.substr(0, kByteOrderMark.size()) == kByteOrderMark &&
        line.contentEnd >= kByteOrderMark.size()) {
      textBegin = kByteOrderMark.size();
    }
    std::string_view text = file.substr(textBegin, line.contentEnd - textBegin);
    std::string_view trimmed = TrimBlanks(text);
    if (trimmed.empty()) {
      line.kind = Line::Kind::kBlank;
    } else if (trimmed.front() == ';') {
      line.kind = Line::Kind::kComment;
    } else if (trimmed.front() == '[') {
      line.kind = Line::Kind::kSection;
      std::string_view inside = trimmed.substr(1);
      line.name = TrimBlanks(inside.substr(0, inside.find(']')));
    } else if (std::size_t equals = text.find('='); equals != std::string_view::npos) {
      line.kind = Line::Kind::kEntry;
      line.name = TrimBlanks(text.substr(0, equals));
      line.valueBegin = textBegin + equals + 1;
    }
    lines.push_back(line);
    position = line.end;
  }
  return lines;
}

// Index of the entry that a read of section/key finds, if any.
std::optional<std::size_t> FindEntry(const std::vector<Line>& lines, std::string_view section,
                                     std::string_view key) {
  bool inSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    if (line.kind == Line::Kind::kSection) {
      inSection = SameName(line.name, section);
    } else if (inSection && line.kind == Line::Kind::kEntry && SameName(line.name, key)) {
      return i;
    }
  }
  return std::nullopt;
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string_view BaseName(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The writer lock of one settings file, held while the object lives: closing the lock file gives
// it up, and so does the end of the process, however it ends. The lock has no time limit of its
// own, so the wait is a poll: kLockRetryPause is short beside a write's hold of the lock, so a
// writer that saves again at once does not keep the lock from the others for long.
class WriterLock {
 public:
  // Opens (creating it if need be) the lock file of the settings file `name` in `folder` and waits
  // up to TheProfileLockSlots().waitBound for its lock.
  WriterLock(const std::string& folder, std::string_view name) {
    const std::string path = folder + "/" + ProfileLockFileName(name);
    // Not following a link that someone put in its place.
    SystemErrorCode error = 0;
    file_ = SystemFile::OpenOrCreate(Utf8Path(path), kNewFileMode, error);
    const std::optional<SystemFile::Status> status = file_.Stat();
    if (!file_.is_open() || !status || !status->regular) return;
    const auto deadline = std::chrono::steady_clock::now() + TheProfileLockSlots().waitBound;
    // A file system without locks: every writer there writes unguarded, as it always had to.
    while (TryLockFile(file_) == FileLockOutcome::kBusy) {
      if (std::chrono::steady_clock::now() >= deadline) return;
      std::this_thread::sleep_for(kLockRetryPause);
    }
    acquired_ = true;
  }
  WriterLock(const WriterLock&) = delete;
  WriterLock& operator=(const WriterLock&) = delete;

  // Whether the write may go ahead: the lock is this writer's, or the file system has none.
  bool Acquired() const { return acquired_; }

 private:
  SystemFile file_;
  bool acquired_ = false;
};

// True when `entry` is the name of a temporary file of a write of `name`: "." name "." and the
// random part.
bool IsTemporaryName(std::string_view entry, std::string_view name) {
  const std::size_t prefixLength = name.size() + 2;
  if (entry.size() != prefixLength + kTemporarySuffixLength || entry[0] != '.' ||
      entry.substr(1, name.size()) != name || entry[prefixLength - 1] != '.') {
    return false;
  }
  constexpr std::string_view kSuffixCharacters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  return entry.find_first_not_of(kSuffixCharacters, prefixLength) == std::string_view::npos;
}

// Removes the temporary files of earlier writes of `name` in `folder` that were interrupted
// (the process killed, the machine stopped): regular files of this user, unchanged for
// kLeftoverAgeSeconds, that no writer holds locked. A file that another writer is still filling
// is locked by it and stays. Whatever cannot be examined stays too.
void RemoveLeftoverTemporaries(const std::string& folder, std::string_view name) {
  RemoveLeftoverFiles(
      folder, [name](std::string_view entry) { return IsTemporaryName(entry, name); },
      kLeftoverAgeSeconds);
}

// "cannot write 'PATH': " and the system's words for `error`.
Error WriteFailure(const std::string& path, SystemErrorCode error) {
  return Error{"cannot write '" + path + "': " + SystemErrorText(error)};
}

// Replaces the file at `path` by `bytes` in one step (see the comment at the top); the folder is
// flushed by FlushFolder afterwards.
Result<void> ReplaceFile(const std::string& path, std::string_view bytes, unsigned mode) {
  std::string folder = FolderOf(path);
  std::string_view name = BaseName(path);
  // First, so that the room they take is free for this write.
  RemoveLeftoverTemporaries(folder, name);
  std::string temporary = folder + "/." + std::string(name) + ".XXXXXX";
  SystemErrorCode error = 0;
  SystemFile file = SystemFile::CreateUnique(temporary, error);
  if (!file.is_open()) return WriteFailure(path, error);
  // Held until the new file is in place: it tells other writers that this file is being filled.
  // The lock goes with the process, so the file of a writer that dies is free to be removed.
  // Where the file system has no locks, nobody can take the file for a leftover either.
  TryLockFile(file);
  error = file.SetPermissions(mode);
  if (error == 0) error = file.WriteAll(bytes);
  if (error == 0) error = file.Flush();
  if (error == 0) error = ReplaceFileInOneStep(Utf8Path(temporary), Utf8Path(path));
  if (error != 0) {
    std::error_code ignored;
    std::filesystem::remove(Utf8Path(temporary), ignored);
  }
  // After the flush, closing only gives up the lock.
  file.Close();
  if (error != 0) return WriteFailure(path, error);
  return Done();
}

// What completes the line end of a last line that has none before more lines follow it: a CR
// that it already ends in only needs its LF.
std::string_view EndOfLastLine(const Line& line, std::string_view lineEnd) {
  return line.end > line.contentEnd ? std::string_view("\n") : lineEnd;
}

bool ValidNames(std::string_view section, std::string_view key) {
  return !section.empty() && section.find(']') == std::string_view::npos && !key.empty() &&
         key.find('=') == std::string_view::npos && key.front() != ';' && key.front() != '[';
}

// Whether an entry can be written so that it reads back: no line break or NUL anywhere, and
// names (blanks trimmed) that ValidNames accepts; if not, why.
Result<void> AcceptedEntry(std::string_view section, std::string_view key, std::string_view value) {
  const auto refused = [&](std::string_view why) {
    return Error{"the entry '" + std::string(key) + "' of section '" + std::string(section) +
                 "' cannot be stored: " + std::string(why)};
  };
  if (HoldsLineBreakOrNul(section) || HoldsLineBreakOrNul(key)) {
    return refused("a name holds a line break or a NUL");
  }
  if (HoldsLineBreakOrNul(value)) return refused("the value holds a line break or a NUL");
  if (!ValidNames(TrimBlanks(section), TrimBlanks(key))) {
    return refused(
        "a section name may not be empty or hold ']', a key may not be empty, hold '=' "
        "or begin with ';' or '['");
  }
  return Done();
}

}  // namespace

std::string PrivateProfilePath(std::string_view fileName) {
  if (fileName.find('/') != std::string_view::npos) return std::string(fileName);
  const std::optional<std::filesystem::path> configHome = UserConfigHome();
  if (!configHome) return {};
  // With '/' between the names on every system, as the rest of the service splits them.
  return GenericPathUtf8(*configHome / kUserFolderName / Utf8Path(fileName));
}

namespace {

// The bytes of the settings file, empty when it is missing or cannot be read (a read then gives
// the defaults).
std::string ReadSettingsFile(std::string_view fileName) {
  const std::string path = PrivateProfilePath(fileName);
  if (path.empty()) return {};
  WholeFile read = ReadWholeFile(Utf8Path(path), kSettingsFileMaxBytes);
  return read.outcome == WholeFileOutcome::kRead ? std::move(read.bytes) : std::string();
}

}  // namespace

std::string GetProfileStringFromText(std::string_view file, std::string_view section,
                                     std::string_view key, std::string_view defaultText,
                                     std::size_t room) {
  const std::size_t keep = room == 0 ? 0 : room - 1;
  std::vector<Line> lines = SplitLines(file);
  std::optional<std::size_t> entry = FindEntry(lines, TrimBlanks(section), TrimBlanks(key));
  if (!entry) return std::string(defaultText.substr(0, keep));
  const Line& line = lines[*entry];
  std::string_view value =
      TrimBlanks(file.substr(line.valueBegin, line.contentEnd - line.valueBegin));
  return std::string(value.substr(0, keep));
}

Result<std::string> WriteProfileStringToText(std::string_view file, std::string_view section,
                                             std::string_view key, std::string_view value) {
  if (Result<void> accepted = AcceptedEntry(section, key, value); !accepted) {
    return accepted.error();
  }
  section = TrimBlanks(section);
  key = TrimBlanks(key);

  std::vector<Line> lines = SplitLines(file);
  // New lines take the line end the file already uses.
  std::string_view lineEnd = "\n";
  if (!lines.empty() && file.compare(lines[0].contentEnd, 2, "\r\n") == 0) lineEnd = "\r\n";
  std::string entryText = std::string(key) + "=" + std::string(value);

  std::string updated;
  if (std::optional<std::size_t> found = FindEntry(lines, section, key)) {
    const Line& line = lines[*found];
    std::size_t replaceFrom = line.valueBegin;
    // Keep the blanks of "key = value" unless the new value brings its own.
    if (value.empty() || !IsBlank(value.front())) {
      while (replaceFrom < line.contentEnd && IsBlank(file[replaceFrom])) ++replaceFrom;
    }
    updated = std::string(file.substr(0, replaceFrom)) + std::string(value) +
              std::string(file.substr(line.contentEnd));
  } else {
    // After the last line of the first section of that name that is neither blank nor a comment:
    // blank lines and comments before the next section belong to that section.
    std::optional<std::size_t> insertAfter;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].kind == Line::Kind::kSection) {
        if (insertAfter) break;
        inSection = SameName(lines[i].name, section);
        if (inSection) insertAfter = i;
      } else if (inSection && lines[i].kind != Line::Kind::kBlank &&
                 lines[i].kind != Line::Kind::kComment) {
        insertAfter = i;
      }
    }
    if (insertAfter) {
      const Line& line = lines[*insertAfter];
      std::string inserted = line.terminated
                                 ? entryText + std::string(lineEnd)
                                 : std::string(EndOfLastLine(line, lineEnd)) + entryText;
      updated =
          std::string(file.substr(0, line.end)) + inserted + std::string(file.substr(line.end));
    } else {
      updated = file;
      if (!lines.empty()) {
        if (!lines.back().terminated) updated += EndOfLastLine(lines.back(), lineEnd);
        if (lines.back().kind != Line::Kind::kBlank) updated += lineEnd;
      }
      updated += "[" + std::string(section) + "]" + std::string(lineEnd) + entryText +
                 std::string(lineEnd);
    }
  }
  return updated;
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultText, std::size_t room,
                                    std::string_view fileName) {
  return GetProfileStringFromText(ReadSettingsFile(fileName), section, key, defaultText, room);
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view fileName) {
  return WriteProfileEntry(section, key, value, fileName).ok();
}

Result<void> WriteProfileEntry(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view fileName) {
  const ProfileEntry entry{key, value};
  return WriteProfileEntries(section, std::span(&entry, 1), fileName);
}

ProfileLockSlots& TheProfileLockSlots() {
  static ProfileLockSlots slots;
  return slots;
}

std::string ProfileLockFileName(std::string_view fileName) {
  return "." + std::string(BaseName(fileName)) + ".lock";
}

Result<std::string> WriteProfileStringsToText(std::string_view file, std::string_view section,
                                              std::span<const ProfileEntry> entries) {
  if (entries.empty()) {
    return Error{"nothing to store in section '" + std::string(section) + "'"};
  }
  // One refused entry refuses them all, before anything is changed.
  for (const ProfileEntry& entry : entries) {
    if (Result<void> accepted = AcceptedEntry(section, entry.key, entry.value); !accepted) {
      return accepted.error();
    }
  }
  // Entry after entry, as single writes in a row would go: the same bytes by construction.
  std::string updated(file);
  for (const ProfileEntry& entry : entries) {
    Result<std::string> next = WriteProfileStringToText(updated, section, entry.key, entry.value);
    if (!next) return next.error();
    updated = std::move(*next);
  }
  return updated;
}

std::vector<std::string> GetProfileStringsFromText(std::string_view file, std::string_view section,
                                                   std::span<const ProfileRead> reads) {
  std::vector<std::string> values;
  values.reserve(reads.size());
  for (const ProfileRead& read : reads) {
    values.push_back(
        GetProfileStringFromText(file, section, read.key, read.defaultText, read.room));
  }
  return values;
}

std::vector<std::string> GetPrivateProfileStrings(std::string_view section,
                                                  std::span<const ProfileRead> reads,
                                                  std::string_view fileName) {
  return GetProfileStringsFromText(ReadSettingsFile(fileName), section, reads);
}

bool WritePrivateProfileStrings(std::string_view section, std::span<const ProfileEntry> entries,
                                std::string_view fileName) {
  return WriteProfileEntries(section, entries, fileName).ok();
}

Result<void> WriteProfileEntries(std::string_view section, std::span<const ProfileEntry> entries,
                                 std::string_view fileName) {
  // Refused before the file system is touched: such a write creates no folder.
  if (Result<std::string> checked = WriteProfileStringsToText({}, section, entries); !checked) {
    return checked.error();
  }

  std::string path = PrivateProfilePath(fileName);
  if (path.empty()) {
    return Error{"there is no settings folder for '" + std::string(fileName) +
                 "': neither XDG_CONFIG_HOME nor HOME names one"};
  }
  const std::optional<std::filesystem::path> followed = FollowLink(Utf8Path(path));
  if (!followed) return Error{"cannot follow the link '" + path + "'"};
  const std::optional<std::string> target = GenericPathUtf8(*followed);
  if (!target) return Error{"cannot follow the link '" + path + "'"};
  const std::string folder = FolderOf(*target);
  if (!MakePrivateFolders(folder)) return Error{"cannot create the folder '" + folder + "'"};

  {
    // Beside the file that is replaced, so that writes through a link and writes by the file's
    // own name take turns alike.
    const WriterLock lock(folder, BaseName(*target));
    if (!lock.Acquired()) {
      return Error{"cannot write '" + *target + "': another program is writing it and holds " +
                   "its lock"};
    }

    WholeFile old = ReadWholeFile(Utf8Path(*target), kSettingsFileMaxBytes);
    if (old.outcome == WholeFileOutcome::kFailed) {
      return Error{"cannot read '" + *target + "'"};
    }
    if (old.outcome == WholeFileOutcome::kTooLarge) {
      return Error{"'" + *target + "' is too large to be a settings file"};
    }
    const bool existed = old.outcome == WholeFileOutcome::kRead;
    const std::string& file = old.bytes;
    const unsigned mode = existed ? old.permissions : NewFilePermissions(kNewFileMode);
    // The rename would replace a file that its owner made read-only; it is refused as a write
    // into it would be.
    if (existed && !IsWritableFile(*target)) {
      return Error{"cannot write '" + *target + "': the file is read-only"};
    }

    Result<std::string> updated = WriteProfileStringsToText(file, section, entries);
    if (!updated) return updated.error();
    if (Result<void> replaced = ReplaceFile(*target, *updated, mode); !replaced) return replaced;
  }
  FlushFolder(Utf8Path(folder));
  return Done();
}

}  // namespace bazvik
