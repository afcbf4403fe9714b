// SPDX-License-Identifier: MIT
// The folder of the reference tables that lookup reads.
#include "datafolder/table_places.h"

#include <optional>
#include <string>

#include "core/country_table.h"
#include "core/data_edition.h"
#include "core/exit_status.h"
#include "core/prefix_table.h"
#include "datafolder/cty_places.h"
#include "datafolder/edition_rule.h"
#include "datafolder/user_data_folder.h"

namespace bazvik {

namespace fs = std::filesystem;

// A folder whose location cannot be found is left out, so the list holds zero, one or two folders.
std::vector<fs::path> DefaultTableFolders() {
  std::vector<fs::path> folders;
  if (const std::optional<fs::path> folder = UserDataFolder()) folders.push_back(*folder);
  if (const std::optional<fs::path> folder = ShippedDataFolder()) folders.push_back(*folder);
  return folders;
}

// A whole set in `current` wins without any edition check. It wins even when an installed set is
// newer.
Result<fs::path> FindTableFolder(const fs::path& current, const std::vector<fs::path>& folders) {
  if (ShowsWholeSet(current)) return current;
  std::optional<fs::path> newest;
  std::string newestEdition;
  for (const fs::path& folder : folders) {
    if (!ShowsWholeSet(folder)) continue;
    const std::string edition = InstalledEdition(folder);
    // The first whole folder is taken whatever its edition, and later folders replace it only when
    // strictly newer. On equal editions the earlier folder in `folders` stays.
    if (!newest || IsNewerEdition(edition, newestEdition)) {
      newest = folder;
      newestEdition = edition;
    }
  }
  if (newest) return *newest;
  std::string message = "no " + std::string(kPrefixFileName) + " and " +
                        std::string(kCountryFileName) +
                        " found together; tried: " + current.string();
  for (const fs::path& folder : folders) message += ", " + folder.string();
  // The zeros are the line and column, because the failure names no place in a file.
  return Error{message, 0, 0, kExitLoadFailed};
}

}  // namespace bazvik
