// SPDX-License-Identifier: MIT
// The platform layer (core/os/) on the system it was built for: the same expectations hold on
// POSIX and, under Wine or Windows, on the Windows side.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/os/file_link.h"
#include "core/os/file_lock.h"
#include "core/os/file_replace.h"
#include "core/os/folders.h"
#include "core/os/program_folder.h"
#include "core/os/system_file.h"
#include "core/os/utf8_path.h"
#include "core/whole_file.h"
#include "tests/support/scratch_folder.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  const WholeFile file = ReadWholeFile(path, 1 << 20);
  return file.outcome == WholeFileOutcome::kRead ? file.bytes : "<not read>";
}

// Two opens of one lock file: while one holds the lock the other cannot take it; closing gives
// it up. The same for two processes, whose opens are separate as these are.
TEST(FileLock, OneHolderAtATimeUntilTheFileIsClosed) {
  const ScratchFolder scratch;
  SystemErrorCode error = 0;
  SystemFile first = SystemFile::OpenOrCreate(scratch / ".lock", 0600, error);
  ASSERT_TRUE(first.is_open()) << SystemErrorText(error);
  SystemFile second = SystemFile::OpenOrCreate(scratch / ".lock", 0600, error);
  ASSERT_TRUE(second.is_open()) << SystemErrorText(error);

  ASSERT_EQ(TryLockFile(first), FileLockOutcome::kHeld);
  EXPECT_EQ(TryLockFile(second), FileLockOutcome::kBusy);
  ASSERT_EQ(first.Close(), 0);
  EXPECT_EQ(TryLockFile(second), FileLockOutcome::kHeld);
}

// A file written whole and flushed under a unique name replaces the old one in one step; the old
// name then reads the new bytes, and the unique name is gone.
TEST(FileReplace, ANewFileTakesTheOldNameInOneStep) {
  const ScratchFolder scratch;
  scratch.Write("BAZVIK.INI", "old\n");
  std::string temporary = PathUtf8(scratch / ".BAZVIK.INI.XXXXXX");
  SystemErrorCode error = 0;
  SystemFile file = SystemFile::CreateUnique(temporary, error);
  ASSERT_TRUE(file.is_open()) << SystemErrorText(error);
  EXPECT_FALSE(temporary.ends_with("XXXXXX"));
  // Exclusive: the name just made cannot be made again.
  EXPECT_FALSE(SystemFile::CreateExclusive(Utf8Path(temporary), 0644, error).is_open());
  ASSERT_EQ(file.WriteAll("new\r\n"), 0);
  ASSERT_EQ(file.Flush(), 0);
  ASSERT_EQ(ReplaceFileInOneStep(Utf8Path(temporary), scratch / "BAZVIK.INI"), 0);
  ASSERT_EQ(file.Close(), 0);
  EXPECT_EQ(Read(scratch / "BAZVIK.INI"), "new\r\n");
  EXPECT_FALSE(fs::exists(Utf8Path(temporary)));
}

// The data folder's layout: each name links into .current, which links to a set folder. A read
// through a name shows the set in force; replacing .current alone switches every name at once.
TEST(FileLink, ReadsFollowLinksAndOneReplacementSwitchesTheSet) {
  const ScratchFolder scratch;
  scratch.Write(".sets/set-a/TOLMAR.TXT", "edition a\r\n");
  scratch.Write(".sets/set-b/TOLMAR.TXT", "edition b\r\n");
  ASSERT_EQ(MakeLink(fs::path(".sets") / "set-a", scratch / ".current"), 0);
  ASSERT_EQ(MakeLink(fs::path(".current") / "TOLMAR.TXT", scratch / "TOLMAR.TXT"), 0);
  EXPECT_TRUE(IsLink(scratch / ".current"));
  EXPECT_FALSE(IsLink(scratch / ".sets"));
  EXPECT_EQ(ReadLink(scratch / ".current"), fs::path(".sets") / "set-a");
  EXPECT_EQ(Read(scratch / "TOLMAR.TXT"), "edition a\r\n");
  // A link cannot be made where something is.
  EXPECT_NE(MakeLink(fs::path(".sets") / "set-b", scratch / ".current"), 0);

  ASSERT_EQ(MakeLink(fs::path(".sets") / "set-b", scratch / ".current.new"), 0);
  ASSERT_EQ(ReplaceFileInOneStep(scratch / ".current.new", scratch / ".current"), 0);
  EXPECT_EQ(Read(scratch / "TOLMAR.TXT"), "edition b\r\n");
  // Followed to the file itself, so that it can be replaced without the link.
  const std::optional<fs::path> followed = FollowLink(scratch / "TOLMAR.TXT");
  ASSERT_TRUE(followed.has_value());
  EXPECT_TRUE(fs::equivalent(*followed, scratch / ".sets" / "set-b" / "TOLMAR.TXT"));
  EXPECT_EQ(FollowLink(scratch / ".sets"), scratch / ".sets");
}

TEST(Folders, UniqueAndPrivateFoldersUnderNamesBeyondAscii) {
  const ScratchFolder scratch;
  // "Grüße" in UTF-8: the folder's name arrives at the system as these letters.
  const std::string nested = PathUtf8(scratch /
                                      Utf8Path("Gr\xC3\xBC\xC3\x9F"
                                               "e") /
                                      "Bazvik");
  ASSERT_TRUE(MakePrivateFolders(nested));
  EXPECT_TRUE(fs::is_directory(scratch / fs::path(u8"Grüße") / "Bazvik"));
  std::set<std::string> made;
  for (int i = 0; i < 3; ++i) {
    std::string pattern = PathUtf8(Utf8Path(nested) / "set-XXXXXX");
    ASSERT_EQ(MakeUniqueFolder(pattern), 0);
    EXPECT_TRUE(fs::is_directory(Utf8Path(pattern)));
    made.insert(pattern);
  }
  EXPECT_EQ(made.size(), 3u);
}

TEST(ProgramFolder, IsTheFolderOfThisTestProgram) {
  const fs::path folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(fs::exists(folder / "platform_layer_test") ||
              fs::exists(folder / "platform_layer_test.exe"))
      << folder;
}

}  // namespace
