// SPDX-License-Identifier: MIT
// Plain reference files replaced together: every new file written whole beside its old one, the
// old ones copied aside, then each new file renamed into place, with the copies put back when a
// rename fails half-way.
#include "datafolder/reference_files.h"

#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "core/country_table.h"
#include "core/data_edition.h"
#include "core/prefix_table.h"
#include "datafolder/synced_file.h"

namespace bazvik {

Result<void> WriteReferenceFiles(const std::filesystem::path& folder, const ReferenceRows& rows) {
  namespace fs = std::filesystem;
  struct Target {
    fs::path final;
    fs::path temporary;
    fs::path backup;
    std::string text;
  };
  // Temporary and backup names start with '.' and stay in the same folder, so that renaming is
  // a replacement within one file system.
  const auto makeTarget = [&folder](std::string_view name, std::string text) {
    const std::string base(name);
    return Target{folder / base, folder / ("." + base + ".new"), folder / ("." + base + ".old"),
                  std::move(text)};
  };
  std::vector<Target> targets = {makeTarget(kCountryFileName, ReferenceFileText(rows.countryLines)),
                                 makeTarget(kPrefixFileName, ReferenceFileText(rows.prefixLines))};
  // The edition goes with the files; a file without one leaves no stale edition behind.
  const bool hasEdition = !rows.summary.version.empty();
  if (hasEdition) {
    targets.push_back(makeTarget(kEditionFileName, EditionFileText(rows.summary.version)));
  }
  std::error_code ignored;
  const auto removeTemporaries = [&] {
    for (const Target& target : targets) {
      fs::remove(target.temporary, ignored);
      fs::remove(target.backup, ignored);
    }
  };

  std::error_code status;
  // A folder that does not exist yet (a fresh per-user data folder, say) is made.
  fs::create_directories(folder, status);
  if (!fs::is_directory(folder, status)) return Error{"'" + folder.string() + "' is not a folder"};
  for (const Target& target : targets) {
    if (!WriteSyncedFile(target.temporary, target.text)) {
      removeTemporaries();
      return Error{"cannot write '" + target.temporary.string() + "'"};
    }
  }
  // Copies of the old files let a failed second rename put the first file back.
  for (const Target& target : targets) {
    if (fs::exists(target.final, ignored) &&
        !fs::copy_file(target.final, target.backup, fs::copy_options::overwrite_existing, status)) {
      removeTemporaries();
      return Error{"cannot copy '" + target.final.string() + "': " + status.message()};
    }
  }
  for (std::size_t i = 0; i < targets.size(); ++i) {
    Result<void> renamed = RenameIntoPlace(targets[i].temporary, targets[i].final);
    if (!renamed) {
      for (std::size_t done = 0; done < i; ++done) {
        if (fs::exists(targets[done].backup, ignored)) {
          fs::rename(targets[done].backup, targets[done].final, ignored);
        }
      }
      removeTemporaries();
      return renamed;
    }
  }
  removeTemporaries();
  if (!hasEdition) fs::remove(folder / kEditionFileName, ignored);
  // The renames made durable; the new files are in place whatever this gives.
  static_cast<void>(SyncPath(folder));
  return Done();
}

}  // namespace bazvik
