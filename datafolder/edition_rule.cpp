// SPDX-License-Identifier: MIT
// The editions of data folders, as the installers compare them.
#include "datafolder/edition_rule.h"

#include <optional>
#include <string_view>
#include <system_error>

#include "core/country_table.h"
#include "core/data_edition.h"
#include "core/os/system_file.h"
#include "core/prefix_table.h"
#include "datafolder/cty_places.h"
#include "datafolder/user_data_folder.h"

namespace bazvik {

namespace {

namespace fs = std::filesystem;

// A file counts only when it is a regular file and also opens for reading; the error codes of both
// checks are dropped, so any failure reads as a missing file.
bool ShowsReadableFile(const fs::path& file) {
  std::error_code status;
  SystemErrorCode error = 0;
  return fs::is_regular_file(file, status) && SystemFile::OpenForReading(file, error).is_open();
}

}  // namespace

// Only the two tables decide, so a folder without EDITION.TXT or cty.dat still shows a whole set,
// one whose edition is empty.
bool ShowsWholeSet(const fs::path& folder) {
  return ShowsReadableFile(folder / kPrefixFileName) &&
         ShowsReadableFile(folder / kCountryFileName);
}

std::string InstalledEdition(const fs::path& folder) {
  return ShowsWholeSet(folder) ? ReadDataEdition(folder) : std::string();
}

// Both paths go through weakly_canonical, so different spellings of one folder compare equal; an
// error resolving either path gives false.
bool IsUserDataFolder(const fs::path& folder) {
  const std::optional<fs::path> user = UserDataFolder();
  if (!user) return false;
  std::error_code status;
  const fs::path given = fs::weakly_canonical(folder, status);
  if (status) return false;
  return given == fs::weakly_canonical(*user, status) && !status;
}

// Only the per-user folder looks at the shipped set, and the shipped edition replaces the folder's
// own only when IsNewerEdition ranks it strictly newer.
std::string EditionAfterNextStart(const fs::path& folder) {
  std::string edition = InstalledEdition(folder);
  if (!IsUserDataFolder(folder)) return edition;
  if (const std::optional<fs::path> shipped = ShippedDataFolder()) {
    const std::string shippedEdition = InstalledEdition(*shipped);
    if (IsNewerEdition(shippedEdition, edition)) edition = shippedEdition;
  }
  return edition;
}

// Newer is tested first; an offer that is neither newer nor exactly equal to `held` counts as
// older.
EditionStanding StandingOf(std::string_view offered, std::string_view held) {
  if (IsNewerEdition(offered, held)) return EditionStanding::kNewer;
  return offered == held ? EditionStanding::kSame : EditionStanding::kOlder;
}

// The next-start edition is kept only when `installed` stands older than it; an equal or newer
// `installed` gives an empty result.
std::string EditionPutBackAtNextStart(const fs::path& folder, std::string_view installed) {
  std::string next = EditionAfterNextStart(folder);
  if (StandingOf(installed, next) != EditionStanding::kOlder) next.clear();
  return next;
}

}  // namespace bazvik
