// SPDX-License-Identifier: MIT
// The folder of the reference tables when none is named: the current one when it holds both
// tables, else the newest whole set among the installed folders, else an error naming them all.
#include "datafolder/table_places.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/exit_status.h"
#include "tests/support/scratch_folder.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

namespace fs = std::filesystem;

// Writes the tables that `tables` names ("W": WINCTY.TXT, "T": TOLMAR.TXT) into `folder`, with an
// EDITION.TXT of `edition` when it is not empty.
void MakeSet(const ScratchFolder& root, const char* folder, std::string_view tables,
             std::string_view edition) {
  if (tables.find('W') != tables.npos)
    root.Write(fs::path(folder) / "WINCTY.TXT", "G,14,E,1,1\r\n");
  if (tables.find('T') != tables.npos) root.Write(fs::path(folder) / "TOLMAR.TXT", "G,G\r\n");
  if (!edition.empty()) root.Write(fs::path(folder) / "EDITION.TXT", std::string(edition) + "\r\n");
  fs::create_directories(root / folder);
}

TEST(TablePlaces, TheCurrentFolderWithBothTablesElseTheNewestWholeSet) {
  struct Folder {
    const char* tables;
    const char* edition;
  };
  struct Case {
    const char* what;
    Folder current, user, shipped;
    const char* chosen;
  };
  const Case cases[] = {
      {"both here, whatever the others", {"WT", ""}, {"WT", "VER29990101"}, {"WT", ""}, "current"},
      {"one table here is no set", {"W", ""}, {"WT", "VER20250101"}, {"WT", ""}, "user"},
      {"the newer installed set",
       {"", ""},
       {"WT", "VER20240101"},
       {"WT", "VER20250930"},
       "shipped"},
      {"equal editions: the earlier",
       {"", ""},
       {"WT", "VER20250930"},
       {"WT", "VER20250930"},
       "user"},
      {"no edition is older than any", {"", ""}, {"WT", ""}, {"WT", "VER19990101"}, "shipped"},
      {"a half set is passed over", {"", ""}, {"T", "VER29990101"}, {"WT", ""}, "shipped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchFolder root;
    MakeSet(root, "current", c.current.tables, c.current.edition);
    MakeSet(root, "user", c.user.tables, c.user.edition);
    MakeSet(root, "shipped", c.shipped.tables, c.shipped.edition);
    const Result<fs::path> found =
        FindTableFolder(root / "current", {root / "user", root / "shipped"});
    ASSERT_TRUE(found) << found.error().message;
    EXPECT_EQ(*found, root / c.chosen);
  }
}

TEST(TablePlaces, WithoutAWholeSetAnywhereEveryFolderTriedIsNamed) {
  const ScratchFolder root;
  MakeSet(root, "current", "W", "");
  MakeSet(root, "user", "T", "VER20250930");
  const std::vector<fs::path> installed{root / "user", root / "absent"};
  const Result<fs::path> found = FindTableFolder(root / "current", installed);
  ASSERT_FALSE(found);
  EXPECT_EQ(found.error().message,
            "no TOLMAR.TXT and WINCTY.TXT found together; tried: " + (root / "current").string() +
                ", " + (root / "user").string() + ", " + (root / "absent").string());
  EXPECT_EQ(found.error().status, kExitLoadFailed);
}

}  // namespace
