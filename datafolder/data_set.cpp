// SPDX-License-Identifier: MIT
// The set swap: every set lives whole in a folder of its own under .sets/, the link .current
// names the set in force, and each file of the data folder is a fixed link into .current.
// Replacing .current in one step is the one step that changes what the data folder shows, and it
// changes all four files at once. The links are the platform layer's (core/os/file_link.h):
// symbolic links on POSIX, link files on Windows.
#include "datafolder/data_set.h"

#include <optional>
#include <system_error>

#include "core/os/file_link.h"
#include "core/os/file_lock.h"
#include "core/os/folders.h"
#include "core/os/system_file.h"
#include "core/os/utf8_path.h"
#include "core/whole_file.h"
#include "datafolder/synced_file.h"

namespace bazvik {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSetsFolder = ".sets";      // holds one folder per set
constexpr std::string_view kCurrentLink = ".current";  // -> .sets/NAME, the set in force
constexpr std::string_view kLockFile = ".lock";        // one installer at a time
constexpr std::string_view kNewLinkSuffix = ".new";    // a link made beside the one it replaces
constexpr std::string_view kSetNamePattern = "set-XXXXXX";  // MakeUniqueFolder's pattern
constexpr unsigned kFileMode = 0644;

Error Describe(const fs::path& path, std::string_view what, SystemErrorCode error) {
  return Error{std::string(what) + " '" + path.string() + "': " + SystemErrorText(error)};
}

// Points `link` at `target` in one step: a new link beside it, renamed over it.
Result<void> ReplaceLink(const fs::path& link, const fs::path& target) {
  const fs::path fresh = link.string() + std::string(kNewLinkSuffix);
  std::error_code ignored;
  fs::remove(fresh, ignored);
  if (const SystemErrorCode error = MakeLink(target, fresh); error != 0) {
    return Describe(fresh, "cannot make the link", error);
  }
  Result<void> renamed = RenameIntoPlace(fresh, link);
  if (!renamed) fs::remove(fresh, ignored);
  return renamed;
}

std::optional<fs::path> LinkTarget(const fs::path& link) {
  return ReadLink(link);
}

fs::path SetLinkTarget(const fs::path& setFolder) {
  return fs::path(kSetsFolder) / setFolder.filename();
}

fs::path FileLinkTarget(std::string_view name) {
  return fs::path(kCurrentLink) / name;
}

// The set folder a link of the data folder (.current or previous) names, when it names one.
std::optional<fs::path> LinkedSet(const fs::path& folder, std::string_view link) {
  const std::optional<fs::path> target = LinkTarget(folder / link);
  if (!target || target->parent_path() != kSetsFolder) return std::nullopt;
  std::error_code status;
  if (!fs::is_directory(folder / *target, status)) return std::nullopt;
  return folder / *target;
}

bool IsSetLayout(const fs::path& folder) {
  if (!LinkedSet(folder, kCurrentLink)) return false;
  for (const std::string_view name : kDataSetFiles) {
    if (LinkTarget(folder / name) != FileLinkTarget(name)) return false;
  }
  return true;
}

bool AnyDataFileShows(const fs::path& folder) {
  std::error_code status;
  for (const std::string_view name : kDataSetFiles) {
    if (fs::exists(fs::symlink_status(folder / name, status))) return true;
  }
  return false;
}

// A new, empty set folder under .sets/.
Result<fs::path> MakeSetFolder(const fs::path& folder) {
  const fs::path sets = folder / kSetsFolder;
  std::error_code status;
  fs::create_directories(sets, status);
  if (status) return Error{"cannot make '" + sets.string() + "': " + status.message()};
  std::string pattern = PathUtf8(sets / kSetNamePattern);
  if (const SystemErrorCode error = MakeUniqueFolder(pattern); error != 0) {
    return Describe(pattern, "cannot make", error);
  }
  return Utf8Path(pattern);
}

Result<void> FillSetFolder(const fs::path& set, const std::vector<DataSetFile>& files) {
  for (const DataSetFile& file : files) {
    if (Result<void> written = WriteSyncedFile(set / file.name, file.bytes); !written) {
      return written;
    }
  }
  return SyncPath(set);
}

// Brings a folder of plain files (or of a half-made layout) into the set layout without changing
// what any of its names reads: the files as they read now are copied into a set, .current is
// pointed at it, and only then each name becomes a link into .current, one at a time, each
// reading the same bytes before and after.
Result<void> AdoptFolder(const fs::path& folder) {
  std::vector<DataSetFile> shown;
  for (const std::string_view name : kDataSetFiles) {
    std::error_code status;
    if (!fs::is_regular_file(folder / name, status)) continue;  // follows links
    Result<std::string> read = ReadFileBytes(folder / name, kCtyFileMaxBytes);
    if (!read) return Error{read.error().message};
    shown.push_back({name, std::move(*read)});
  }
  const Result<fs::path> set = MakeSetFolder(folder);
  if (!set) return set.error();
  if (Result<void> filled = FillSetFolder(*set, shown); !filled) return filled;
  if (Result<void> linked = ReplaceLink(folder / kCurrentLink, SetLinkTarget(*set)); !linked) {
    return linked;
  }
  for (const std::string_view name : kDataSetFiles) {
    if (LinkTarget(folder / name) == FileLinkTarget(name)) continue;
    if (Result<void> linked = ReplaceLink(folder / name, FileLinkTarget(name)); !linked) {
      return linked;
    }
  }
  return SyncPath(folder);
}

// Removes what an earlier, interrupted run may have left: set folders that neither .current nor
// previous names, and links made beside the ones they were to replace.
void RemoveLeftovers(const fs::path& folder) {
  std::error_code ignored;
  const std::optional<fs::path> current = LinkedSet(folder, kCurrentLink);
  const std::optional<fs::path> previous = LinkedSet(folder, kPreviousSetName);
  for (const fs::directory_entry& entry : fs::directory_iterator(folder / kSetsFolder, ignored)) {
    if (entry.path() != current && entry.path() != previous) fs::remove_all(entry.path(), ignored);
  }
  for (const std::string_view name : kDataSetFiles) {
    fs::remove(folder / (std::string(name) + std::string(kNewLinkSuffix)), ignored);
  }
  for (const std::string_view link : {kCurrentLink, kPreviousSetName}) {
    fs::remove(folder / (std::string(link) + std::string(kNewLinkSuffix)), ignored);
  }
}

// Holds the folder's lock file locked for the installer's lifetime; the system lets go of it
// when the process ends, however it ends.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& folder)
      : file_(SystemFile::OpenOrCreate(folder / kLockFile, kFileMode, error_)) {
    if (file_.is_open() && !LockFile(file_)) {
      error_ = LastSystemError();
      file_.Close();
    }
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return file_.is_open(); }
  SystemErrorCode error() const { return error_; }

 private:
  SystemErrorCode error_ = 0;
  SystemFile file_;
};

}  // namespace

bool IsDataSetFolder(const fs::path& folder) {
  return LinkTarget(folder / kCurrentLink).has_value();
}

Result<void> InstallDataSet(const fs::path& folder, const std::vector<DataSetFile>& files) {
  std::error_code status;
  fs::create_directories(folder, status);
  if (!fs::is_directory(folder, status)) return Error{"'" + folder.string() + "' is not a folder"};
  const FolderLock lock(folder);
  if (!lock.held()) return Describe(folder / kLockFile, "cannot lock", lock.error());
  RemoveLeftovers(folder);

  // Step 1: a folder of plain files becomes a set layout that reads as before.
  if (!IsSetLayout(folder) && AnyDataFileShows(folder)) {
    if (Result<void> adopted = AdoptFolder(folder); !adopted) return adopted;
  }
  // Step 2: the new set, whole and on the disk, beside the old one.
  const Result<fs::path> fresh = MakeSetFolder(folder);
  if (!fresh) return fresh.error();
  if (Result<void> filled = FillSetFolder(*fresh, files); !filled) {
    fs::remove_all(*fresh, status);
    return filled;
  }
  // Step 3: previous names the set in force (a real folder there is an old copy of ours).
  if (const std::optional<fs::path> old = LinkedSet(folder, kCurrentLink)) {
    const fs::path previous = folder / kPreviousSetName;
    if (!IsLink(previous)) fs::remove_all(previous, status);
    if (Result<void> linked = ReplaceLink(previous, SetLinkTarget(*old)); !linked) return linked;
  }
  // Step 4: every name links into .current (a first fill makes the links here).
  for (const std::string_view name : kDataSetFiles) {
    if (LinkTarget(folder / name) == FileLinkTarget(name)) continue;
    if (Result<void> linked = ReplaceLink(folder / name, FileLinkTarget(name)); !linked) {
      return linked;
    }
  }
  // Step 5, the switch: .current names the new set.
  if (Result<void> switched = ReplaceLink(folder / kCurrentLink, SetLinkTarget(*fresh));
      !switched) {
    fs::remove_all(*fresh, status);
    return switched;
  }
  if (Result<void> synced = SyncPath(folder); !synced) return synced;
  RemoveLeftovers(folder);
  return Done();
}

std::vector<DataSetFile> ReferenceSetFiles(std::string_view ctyText, const ReferenceRows& rows) {
  std::vector<DataSetFile> files = {
      {kCtyFileName, std::string(ctyText)},
      {kCountryFileName, ReferenceFileText(rows.countryLines)},
      {kPrefixFileName, ReferenceFileText(rows.prefixLines)},
  };
  if (!rows.summary.version.empty()) {
    files.push_back({kEditionFileName, EditionFileText(rows.summary.version)});
  }
  return files;
}

}  // namespace bazvik
