// SPDX-License-Identifier: MIT
#include "core/private_profile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/core/settings_folder.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

constexpr std::string_view kFile = "BAZVIK.INI";
constexpr std::size_t kRoom = 16;  // 15 characters and a terminator, as Bazvik asks

class PrivateProfileTest : public SettingsFolderTest {
 protected:
  // The names in the settings folder.
  std::set<std::string> FolderEntries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(SettingsFolder())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
};

struct ReadCase {
  const char* what;
  std::string file;
  const char* section;
  const char* key;
  std::size_t room;
  const char* expected;
};

TEST_F(PrivateProfileTest, ReadsTheValueOfTheNamedSectionAndKey) {
  const ReadCase cases[] = {
      {"plain", "[Bazvik]\nOwnLatitude=51.5\n", "Bazvik", "OwnLatitude", kRoom, "51.5"},
      {"names in any case", "[BAZVIK]\nownlatitude=51.5\n", "Bazvik", "OwnLatitude", kRoom, "51.5"},
      {"blanks around names and value", "  [ Bazvik ] \n \tOwnLatitude \t=  51.5 \t\n", "Bazvik",
       "OwnLatitude", kRoom, "51.5"},
      {"CRLF line ends", "[Bazvik]\r\nOwnLatitude=51.5\r\nOwnLongitude=2\r\n", "Bazvik",
       "OwnLatitude", kRoom, "51.5"},
      {"last line without line end", "[Bazvik]\nOwnLatitude=51.5", "Bazvik", "OwnLatitude", kRoom,
       "51.5"},
      {"same key in another section is ignored",
       "[Other]\nOwnLatitude=1\n[Bazvik]\nOwnLongitude=2\n[More]\nOwnLatitude=3\n", "Bazvik",
       "OwnLatitude", kRoom, "default"},
      {"key before any section is ignored", "OwnLatitude=1\n[Bazvik]\n", "Bazvik", "OwnLatitude",
       kRoom, "default"},
      {"comment line is no entry", "[Bazvik]\n;OwnLatitude=1\n  ; OwnLatitude=2\n", "Bazvik",
       "OwnLatitude", kRoom, "default"},
      {"empty value is a value", "[Bazvik]\nOwnLatitude=\n", "Bazvik", "OwnLatitude", kRoom, ""},
      {"value cut to the room less one", "[Bazvik]\nOwnLatitude=34.5170000000000001\n", "Bazvik",
       "OwnLatitude", kRoom, "34.517000000000"},
      {"default cut to the room less one", "", "Bazvik", "OwnLatitude", 4, "def"},
      {"room of one gives the empty text", "[Bazvik]\nOwnLatitude=51.5\n", "Bazvik", "OwnLatitude",
       1, ""},
      {"the first of two entries wins", "[Bazvik]\nOwnLatitude=1\nOwnLatitude=2\n", "Bazvik",
       "OwnLatitude", kRoom, "1"},
      {"a later section of the same name is searched too",
       "[Bazvik]\nA=1\n[Bazvik]\nOwnLatitude=2\n", "Bazvik", "OwnLatitude", kRoom, "2"},
      {"value holds the later '=' signs", "[Bazvik]\nOwnLatitude=a=b\n", "Bazvik", "OwnLatitude",
       kRoom, "a=b"},
      {"byte order mark before the first section", "\xEF\xBB\xBF[Bazvik]\nOwnLatitude=7\n",
       "Bazvik", "OwnLatitude", kRoom, "7"},
      {"line without '=' is ignored", "[Bazvik]\nOwnLatitude\nOwnLatitude=8\n", "Bazvik",
       "OwnLatitude", kRoom, "8"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteSettings(c.file);
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "default", c.room, kFile), c.expected);
  }
}

TEST_F(PrivateProfileTest, ReadOfAMissingFileGivesTheDefaultAndCreatesNothing) {
  EXPECT_EQ(GetPrivateProfileString("Bazvik", "OwnLatitude", "34.517", kRoom, kFile), "34.517");
  EXPECT_FALSE(std::filesystem::exists(configHome_));
}

#ifdef _WIN32
TEST_F(PrivateProfileTest, BareNamesLieInTheBazvikFolderOfAppData) {
  EXPECT_EQ(PrivateProfilePath("BAZVIK.INI"), SettingsFile().generic_string());
  EXPECT_EQ(PrivateProfilePath("C:/some/where/X.INI"), "C:/some/where/X.INI");
  for (const char* appData : {"", "relative\\folder"}) {
    SCOPED_TRACE(appData);
    const ScopedEnvironmentVariable unusable("APPDATA", std::string(appData));
    EXPECT_EQ(PrivateProfilePath("BAZVIK.INI"), "");
    EXPECT_FALSE(WritePrivateProfileString("Bazvik", "OwnLatitude", "1", kFile));
  }
  // A folder name beyond ASCII: UTF-8 inside, wide at the system's calls.
  const std::string folder = (root_ / "Gr\xC3\xBC\xC3\x9F").string();
  const ScopedEnvironmentVariable accented("APPDATA", folder);
  EXPECT_TRUE(WritePrivateProfileString("Bazvik", "OwnLatitude", "1", kFile));
  EXPECT_EQ(GetPrivateProfileString("Bazvik", "OwnLatitude", "x", kRoom, kFile), "1");
  EXPECT_TRUE(std::filesystem::is_regular_file(
      std::filesystem::path(std::u8string(folder.begin(), folder.end())) / "Bazvik" /
      "BAZVIK.INI"));
}
#else
TEST_F(PrivateProfileTest, BareNamesLieInTheBazvikConfigurationFolder) {
  EXPECT_EQ(PrivateProfilePath("BAZVIK.INI"), SettingsFile().string());
  EXPECT_EQ(PrivateProfilePath("/some/where/X.INI"), "/some/where/X.INI");

  const char* home = std::getenv("HOME");
  std::string savedHome = home != nullptr ? home : "";
  setenv("HOME", "/home/op", 1);
  for (const char* xdg : {"", "relative/folder"}) {
    SCOPED_TRACE(xdg);
    setenv("XDG_CONFIG_HOME", xdg, 1);
    EXPECT_EQ(PrivateProfilePath("BAZVIK.INI"), "/home/op/.config/bazvik/BAZVIK.INI");
  }
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(PrivateProfilePath("BAZVIK.INI"), "/home/op/.config/bazvik/BAZVIK.INI");
  unsetenv("HOME");
  EXPECT_EQ(PrivateProfilePath("BAZVIK.INI"), "");
  EXPECT_FALSE(WritePrivateProfileString("Bazvik", "OwnLatitude", "1", kFile));
  if (home != nullptr) setenv("HOME", savedHome.c_str(), 1);
}
#endif

struct WriteCase {
  const char* what;
  std::string before;
  const char* key;
  const char* value;
  std::string after;
};

TEST_F(PrivateProfileTest, WriteChangesOnlyTheEntryAndKeepsEveryOtherByte) {
  const WriteCase cases[] = {
      {"CRLF file with comments and other sections",
       "; Bazvik settings\r\n[Other]\r\nOwnLatitude=9\r\n\r\n[Bazvik]\r\n; home\r\n"
       "OwnLatitude=51.5\r\nOwnLongitude=0.1\r\n\r\n[Last]\r\nx = y \r\n",
       "OwnLatitude", "34.517",
       "; Bazvik settings\r\n[Other]\r\nOwnLatitude=9\r\n\r\n[Bazvik]\r\n; home\r\n"
       "OwnLatitude=34.517\r\nOwnLongitude=0.1\r\n\r\n[Last]\r\nx = y \r\n"},
      {"key spelling and blanks kept", "[bazvik]\nownlatitude = 51.5  \n", "OwnLatitude", "34.517",
       "[bazvik]\nownlatitude = 34.517\n"},
      {"value with its own leading blank", "[Bazvik]\nOwnLatitude = 51.5\n", "OwnLatitude",
       " 5.500", "[Bazvik]\nOwnLatitude = 5.500\n"},
      {"new key after the last entry of its section",
       "[Bazvik]\nOwnLatitude=1\n; about Other\n\n[Other]\nx=1\n", "OwnLongitude", "2",
       "[Bazvik]\nOwnLatitude=1\nOwnLongitude=2\n; about Other\n\n[Other]\nx=1\n"},
      {"new key in an empty section at the end without line end", "[Bazvik]", "OwnLatitude", "3",
       "[Bazvik]\nOwnLatitude=3"},
      {"new section after a last line without line end", "[Other]\r\nx=1", "OwnLatitude", "4",
       "[Other]\r\nx=1\r\n\r\n[Bazvik]\r\nOwnLatitude=4\r\n"},
      {"new section after a blank last line", "[Other]\nx=1\n\n", "OwnLatitude", "5",
       "[Other]\nx=1\n\n[Bazvik]\nOwnLatitude=5\n"},
      {"new entry after a last line ending in a lone CR", "[Bazvik]\nA=1\r", "OwnLatitude", "6",
       "[Bazvik]\nA=1\r\nOwnLatitude=6"},
      {"empty file", "", "OwnLatitude", "7", "[Bazvik]\nOwnLatitude=7\n"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteSettings(c.before);
    EXPECT_TRUE(WritePrivateProfileString("Bazvik", c.key, c.value, kFile));
    EXPECT_EQ(ReadSettings(), c.after);
    EXPECT_EQ(GetPrivateProfileString("Bazvik", c.key, "default", kRoom, kFile),
              std::string(c.value).substr(std::string(c.value).find_first_not_of(' ')));
  }
}

TEST_F(PrivateProfileTest, FirstWriteCreatesFolderAndFileThatReadBack) {
  EXPECT_TRUE(WritePrivateProfileString("Bazvik", "OwnLatitude", " 5.500", kFile));
  EXPECT_TRUE(WritePrivateProfileString("Bazvik", "OwnLongitude", "-0.250", kFile));
  EXPECT_EQ(ReadSettings(), "[Bazvik]\nOwnLatitude= 5.500\nOwnLongitude=-0.250\n");
  EXPECT_EQ(GetPrivateProfileString("Bazvik", "OwnLatitude", "x", kRoom, kFile), "5.500");
  // Nothing but the file and its lock file is left in the folder: the temporary file went away
  // with the rename.
  EXPECT_EQ(FolderEntries(), (std::set<std::string>{"BAZVIK.INI", ".BAZVIK.INI.lock"}));
}

TEST_F(PrivateProfileTest, WriteKeepsPermissionsAndSymbolicLink) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links are made by administrators only on Windows";
#else
  std::filesystem::create_directories(SettingsFolder());
  std::filesystem::path real = root_ / "elsewhere.ini";
  std::ofstream(real, std::ios::binary) << "[Bazvik]\nOwnLatitude=1\n";
  std::filesystem::permissions(real, std::filesystem::perms(0640));
  std::filesystem::create_symlink(real, SettingsFile());

  EXPECT_TRUE(WritePrivateProfileString("Bazvik", "OwnLatitude", "2", kFile));
  EXPECT_TRUE(std::filesystem::is_symlink(SettingsFile()));
  EXPECT_EQ(ReadSettings(), "[Bazvik]\nOwnLatitude=2\n");
  EXPECT_EQ(std::filesystem::status(real).permissions(), std::filesystem::perms(0640));
  // Writers by either name take turns on one lock, beside the file that is replaced.
  EXPECT_TRUE(std::filesystem::is_regular_file(root_ / ".elsewhere.ini.lock"));
#endif
}

TEST_F(PrivateProfileTest, NamesAndValuesThatCannotBeStoredAreRefused) {
  const std::string before = "[Bazvik]\r\nOwnLatitude=1\r\n";
  constexpr std::string_view kBadValue = "the value holds a line break or a NUL";
  constexpr std::string_view kBadName = "a name holds a line break or a NUL";
  constexpr std::string_view kUnreadable = "a section name may not be empty or hold ']'";
  struct Refused {
    const char* what;
    std::string section, key, value;
    std::string_view why;
  } cases[] = {
      {"LF in value", "Bazvik", "OwnLatitude", "1\n[Evil]", kBadValue},
      {"CR in value", "Bazvik", "OwnLatitude", "1\r", kBadValue},
      {"NUL in value", "Bazvik", "OwnLatitude", std::string("1\0002", 3), kBadValue},
      {"LF in key", "Bazvik", "Own\nLatitude", "1", kBadName},
      {"NUL in key", "Bazvik", std::string("Own\0", 4), "1", kBadName},
      {"CR in section", "Baz\rvik", "OwnLatitude", "1", kBadName},
      {"empty key", "Bazvik", "  ", "1", kUnreadable},
      {"empty section", "", "OwnLatitude", "1", kUnreadable},
      {"'=' in key", "Bazvik", "Own=Latitude", "1", kUnreadable},
      {"comment key", "Bazvik", ";OwnLatitude", "1", kUnreadable},
      {"']' in section", "Baz]vik", "OwnLatitude", "1", kUnreadable},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.what);
    WriteSettings(before);
    EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, kFile));
    const Result<void> written = WriteProfileEntry(c.section, c.key, c.value, kFile);
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().message.find(c.why), std::string::npos) << written.error().message;
    EXPECT_EQ(ReadSettings(), before);
  }
}

// A write that fails on the file system says what it could not do, and to which file.
TEST_F(PrivateProfileTest, AFailedWriteSaysWhy) {
  const std::string file = PrivateProfilePath(kFile);
  const std::string folder = file.substr(0, file.rfind('/'));
  const struct {
    const char* what;
    std::function<void()> prepare;
    std::string why;
  } cases[] = {
      {"a file where the folder should be",
       [&] { std::ofstream(configHome_, std::ios::binary) << "not a folder"; },
       "cannot create the folder '" + folder + "'"},
      {"a folder where the file should be",
       [&] { std::filesystem::create_directories(SettingsFile()); }, "cannot read '" + file + "'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(configHome_);
    c.prepare();
    const Result<void> written = WriteProfileEntry("Bazvik", "OwnLatitude", "1", kFile);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().message, c.why);
  }
}

TEST_F(PrivateProfileTest, WriteWhereNoFolderCanBeMadeFailsAndCreatesNothing) {
  // A regular file where the configuration folder should be: no folder can go below it, not
  // even for root.
  std::ofstream(configHome_, std::ios::binary) << "not a folder";
  EXPECT_FALSE(WritePrivateProfileString("Bazvik", "OwnLatitude", "1", kFile));
  EXPECT_TRUE(std::filesystem::is_regular_file(configHome_));
}

TEST_F(PrivateProfileTest, WriteOverAnUnreadableFileFailsAndKeepsIt) {
  // A folder where the file should be cannot be read as a file; it must not be replaced.
  std::filesystem::create_directories(SettingsFile());
  EXPECT_FALSE(WritePrivateProfileString("Bazvik", "OwnLatitude", "1", kFile));
  EXPECT_TRUE(std::filesystem::is_directory(SettingsFile()));
}

TEST_F(PrivateProfileTest, ReadOnlyFileIsNotReplaced) {
#ifndef _WIN32
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
#endif
  const std::string before = "[Bazvik]\nOwnLatitude=1\n";
  WriteSettings(before);
  std::filesystem::permissions(SettingsFile(), std::filesystem::perms(0444));
  const Result<void> written = WriteProfileEntry("Bazvik", "OwnLatitude", "2", kFile);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().message,
            "cannot write '" + PrivateProfilePath(kFile) + "': the file is read-only");
  EXPECT_FALSE(WritePrivateProfileString("Bazvik", "OwnLatitude", "2", kFile));
  EXPECT_EQ(ReadSettings(), before);
}

TEST_F(PrivateProfileTest, WriteThatRunsOutOfRoomFailsAndLeavesTheOldFileExactly) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no limit on a process's file size to stand for a full disk";
#else
  const std::string before = "; keep me\r\n[Bazvik]\r\nOwnLatitude=51.5\r\n";
  WriteSettings(before);
  const std::string longValue(200, '7');

  Result<void> written = Done();
  {
    ScopedFileSizeLimit fullDisk(64);
    written = WriteProfileEntry("Bazvik", "OwnLatitude", longValue, kFile);
  }
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().message,
            "cannot write '" + PrivateProfilePath(kFile) + "': " + std::strerror(EFBIG));
  EXPECT_EQ(ReadSettings(), before);
  EXPECT_EQ(FolderEntries(), (std::set<std::string>{"BAZVIK.INI", ".BAZVIK.INI.lock"}))
      << "the temporary file was left behind";
#endif
}

// Several entries of a section in one write: the file afterwards holds exactly the bytes that
// single writes of the entries in turn would give, whatever the file looked like before.
TEST_F(PrivateProfileTest, SeveralEntriesInOneWriteGiveTheBytesOfSingleWritesInARow) {
  const struct {
    const char* what;
    std::optional<std::string> before;  // nullopt: no file
  } cases[] = {
      {"no file", std::nullopt},
      {"empty file", ""},
      {"section missing", "; mine\n[Other]\nx=1"},
      {"keys present in the other order", "[Bazvik]\nOwnLongitude=2\nOwnLatitude=1\n"},
      {"one key present, with blanks", "[bazvik]\n  ownlongitude = 2  \n"},
      {"CRLF file with comments",
       "; Bazvik settings\r\n[Bazvik]\r\n; home\r\nOwnLatitude=51.5\r\n\r\n; next\r\n"
       "[Rotator]\r\nAddress=shack:4533\r\n"},
      {"duplicate sections", "[Bazvik]\nA=1\n[Other]\nb=2\n[BAZVIK]\nOwnLongitude=3\n"},
      {"last line without line end", "[Bazvik]\nOwnLatitude=1"},
      {"last line ending in a lone CR", "[Bazvik]\nA=1\r"},
  };
  const ProfileEntry entries[] = {{"OwnLatitude", " 5.500"}, {"OwnLongitude", "-0.250"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto start = [&] {
      std::filesystem::remove_all(configHome_);
      if (c.before) WriteSettings(*c.before);
    };
    start();
    for (const ProfileEntry& entry : entries) {
      ASSERT_TRUE(WritePrivateProfileString("Bazvik", entry.key, entry.value, kFile));
    }
    const std::optional<std::string> inTurn = ReadSettings();

    start();
    EXPECT_TRUE(WritePrivateProfileStrings("Bazvik", entries, kFile));
    EXPECT_EQ(ReadSettings(), inTurn);
    const Result<std::string> inMemory =
        WriteProfileStringsToText(c.before.value_or(""), "Bazvik", entries);
    ASSERT_TRUE(inMemory);
    EXPECT_EQ(*inMemory, inTurn);
  }
}

// One entry that a single write would refuse refuses them all; so does a write of no entry. The
// file stays as it was, and a refused write to a missing file creates no folder.
TEST_F(PrivateProfileTest, OneRefusedEntryRefusesTheWholeWrite) {
  const std::string before = "[Bazvik]\r\nOwnLatitude=1\r\n";
  const struct {
    const char* what;
    std::vector<ProfileEntry> entries;
  } cases[] = {
      {"bad second value", {{"OwnLatitude", "2"}, {"OwnLongitude", "1\n[Evil]"}}},
      {"bad first key", {{"Own=Latitude", "2"}, {"OwnLongitude", "3"}}},
      {"empty key last", {{"OwnLatitude", "2"}, {"OwnLongitude", "3"}, {" ", "4"}}},
      {"no entry", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(configHome_);
    EXPECT_FALSE(WritePrivateProfileStrings("Bazvik", c.entries, kFile));
    EXPECT_FALSE(std::filesystem::exists(configHome_));
    WriteSettings(before);
    EXPECT_FALSE(WritePrivateProfileStrings("Bazvik", c.entries, kFile));
    EXPECT_EQ(ReadSettings(), before);
    EXPECT_FALSE(WriteProfileStringsToText(before, "Bazvik", c.entries));
  }
}

// Several values from one read: each what a single read of it gives, in the order asked.
TEST_F(PrivateProfileTest, SeveralValuesFromOneReadAreWhatSingleReadsGive) {
  const ProfileRead reads[] = {
      {"OwnLongitude", "118.017", kRoom},
      {"OwnLatitude", "34.517", kRoom},
      {"Missing", "default", 4},
      {"OwnLatitude", "34.517", 3},
  };
  const struct {
    const char* what;
    std::optional<std::string> file;
    std::vector<std::string> expected;
  } cases[] = {
      {"no file", std::nullopt, {"118.017", "34.517", "def", "34"}},
      {"both values",
       "[Bazvik]\r\nOwnLatitude= 5.500\r\nOwnLongitude=-0.250\r\n",
       {"-0.250", "5.500", "def", "5."}},
      {"one value in a later section of the name",
       "[Bazvik]\nOwnLatitude=1\n[Other]\nOwnLongitude=9\n[bazvik]\nownlongitude=2\n",
       {"2", "1", "def", "1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(configHome_);
    if (c.file) WriteSettings(*c.file);
    EXPECT_EQ(GetPrivateProfileStrings("Bazvik", reads, kFile), c.expected);
    EXPECT_EQ(GetProfileStringsFromText(c.file.value_or(""), "Bazvik", reads), c.expected);
    for (std::size_t i = 0; i < std::size(reads); ++i) {
      EXPECT_EQ(GetPrivateProfileString("Bazvik", reads[i].key, reads[i].defaultText, reads[i].room,
                                        kFile),
                c.expected[i]);
    }
    if (!c.file) {
      EXPECT_FALSE(std::filesystem::exists(configHome_)) << "a read created the folder";
    }
  }
}

#ifdef _WIN32
TEST(LeftoverTest, InterruptedWritesAreExercisedOnPosixOnly) {
  GTEST_SKIP() << "the writer is interrupted by fork, SIGKILL and SIGSTOP, which Windows lacks";
}
#else
// Leftovers of interrupted writes. The writes are interrupted for real: a child process saves a
// long value over and over, and is killed or stopped while its temporary file exists.
class LeftoverTest : public SettingsFolderTest {
 protected:
  // Long enough that most of a save's time is spent filling its temporary file.
  static constexpr std::size_t kLongValueBytes = 4 << 20;
  // How long a wait for the writer's temporary file may last before the test gives up.
  static constexpr std::chrono::seconds kWaitBound{20};
  // An age that makes a temporary file a leftover, if nobody holds it.
  static constexpr std::chrono::minutes kOld{2};

  ~LeftoverTest() override { EndWriter(); }

  // The temporary files of writes of BAZVIK.INI in the settings folder.
  std::vector<std::filesystem::path> Temporaries() const {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(SettingsFolder(), error)) {
      const std::string name = entry.path().filename().string();
      if (name.size() == 18 && name.rfind(".BAZVIK.INI.", 0) == 0) found.push_back(entry.path());
    }
    return found;
  }

  static void MakeOld(const std::filesystem::path& file) {
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - kOld);
  }

  // Starts a process that saves a long value until `stopFile` exists; it ends with status 0 when
  // every one of its saves succeeded.
  void StartWriter(const std::filesystem::path& stopFile) {
    const std::string value(kLongValueBytes, '7');
    writer_ = fork();
    ASSERT_GE(writer_, 0);
    if (writer_ == 0) {
      bool ok = true;
      while (ok && access(stopFile.c_str(), F_OK) != 0) {
        ok = WritePrivateProfileString("Bazvik", "OwnLatitude", value, kFile);
      }
      _exit(ok ? 0 : 1);
    }
  }

  // The writer's temporary file, once the writer has written into it (and so holds its lock), if
  // there is one.
  std::optional<std::filesystem::path> FilledTemporary() const {
    for (const std::filesystem::path& file : Temporaries()) {
      std::error_code error;
      if (std::filesystem::file_size(file, error) > 0 && !error) return file;
    }
    return std::nullopt;
  }

  // Waits until the writer has a temporary file with something in it; false when none comes in
  // time.
  bool WaitForTemporary() const {
    const auto deadline = std::chrono::steady_clock::now() + kWaitBound;
    while (!FilledTemporary()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }

  // The writer's exit status once it has ended.
  int WaitForWriter() {
    int status = 0;
    waitpid(writer_, &status, 0);
    writer_ = -1;
    return status;
  }

  void EndWriter() {
    if (writer_ <= 0) return;
    kill(writer_, SIGKILL);
    WaitForWriter();
  }

  pid_t writer_ = -1;
};

TEST_F(LeftoverTest, AKilledSaveLeavesAFileThatALaterSaveRemovesOnceItIsAMinuteOld) {
  // Killed at a moment when its temporary file exists; the kill may still land just after the
  // rename, so try again until a file is left behind.
  for (int attempt = 0; attempt < 20 && Temporaries().empty(); ++attempt) {
    StartWriter(root_ / "never");
    ASSERT_TRUE(WaitForTemporary()) << "the writer made no temporary file";
    EndWriter();
  }
  const std::vector<std::filesystem::path> left = Temporaries();
  ASSERT_EQ(left.size(), 1u) << "no kill interrupted a save";

  ASSERT_TRUE(WritePrivateProfileString("Bazvik", "OwnLongitude", "2", kFile));
  EXPECT_TRUE(std::filesystem::exists(left[0])) << "a file younger than a minute was removed";

  MakeOld(left[0]);
  ASSERT_TRUE(WritePrivateProfileString("Bazvik", "OwnLongitude", "3", kFile));
  EXPECT_FALSE(std::filesystem::exists(left[0])) << "the leftover is still there";
  EXPECT_TRUE(Temporaries().empty());
  EXPECT_EQ(GetPrivateProfileString("Bazvik", "OwnLongitude", "", kRoom, kFile), "3");
}

// A save stopped in the middle (SIGSTOP) holds the writers' lock: another save waits no longer
// than the bound, fails and changes nothing, and leaves the stopped save's temporary file alone
// however old it is. Resumed, the stopped writer finishes that save and every later one, and
// saves of others go through again.
TEST_F(LeftoverTest, ASaveStoppedInTheMiddleMakesOthersFailInTimeAndKeepsItsFile) {
  const std::filesystem::path stop = root_ / "stop";
  StartWriter(stop);
  // Stop the writer while it fills its temporary file.
  std::filesystem::path busy;
  for (int attempt = 0; attempt < 100 && busy.empty(); ++attempt) {
    ASSERT_TRUE(WaitForTemporary()) << "the writer made no temporary file";
    kill(writer_, SIGSTOP);
    int status = 0;
    waitpid(writer_, &status, WUNTRACED);
    ASSERT_TRUE(WIFSTOPPED(status));
    // Written into, so locked. (Before that, in the instant after its creation, the file's age
    // protects it, which this test takes away.)
    if (std::optional<std::filesystem::path> filled = FilledTemporary()) {
      busy = *filled;
    } else {
      kill(writer_, SIGCONT);
    }
  }
  ASSERT_FALSE(busy.empty()) << "the writer was never stopped within a save";

  MakeOld(busy);
  const std::optional<std::string> before = ReadSettings();
  const Result<void> written = WriteProfileEntry("Bazvik", "OwnLongitude", "2", kFile);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().message, "cannot write '" + PrivateProfilePath(kFile) +
                                         "': another program is writing it and holds its lock");
  EXPECT_EQ(ReadSettings(), before);
  EXPECT_TRUE(std::filesystem::exists(busy)) << "the file of a writer at work was removed";

  // The writer finishes the save it was in, and every later one.
  std::ofstream(stop).put('\n');
  kill(writer_, SIGCONT);
  const int status = WaitForWriter();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save of the writer failed";
  EXPECT_EQ(GetPrivateProfileString("Bazvik", "OwnLatitude", "", kRoom, kFile), "777777777777777");
  EXPECT_TRUE(WritePrivateProfileString("Bazvik", "OwnLongitude", "2", kFile));
  EXPECT_EQ(GetPrivateProfileString("Bazvik", "OwnLongitude", "", kRoom, kFile), "2");
}

// What else lies in the folder stays: files of another pattern or of another settings file,
// young files, folders, links, named pipes, and a file that someone holds locked.
TEST_F(LeftoverTest, OnlyOldUnheldTemporaryFilesOfTheSameFileAreRemoved) {
  enum class Kind { kPlainFile, kFolder, kLink, kPipe, kLockedFile };
  struct Row {
    const char* name;
    Kind kind;
    bool old;
    bool removed;
  };
  const Row rows[] = {
      {".BAZVIK.INI.Ab3dE9", Kind::kPlainFile, true, true},
      {".BAZVIK.INI.zZ0qQ1", Kind::kPlainFile, true, true},
      {".BAZVIK.INI.Yx7Wv6", Kind::kPlainFile, false, false},
      {".BAZVIK.INI.tmp", Kind::kPlainFile, true, false},
      {".BAZVIK.INI.Ab3dE9x", Kind::kPlainFile, true, false},
      {".BAZVIK.INI.Ab-dE9", Kind::kPlainFile, true, false},
      {"BAZVIK.INI.Ab3dE9", Kind::kPlainFile, true, false},
      {".OTHER.INI.Ab3dE9", Kind::kPlainFile, true, false},
      {".BAZVIK.INI.Fold3r", Kind::kFolder, true, false},
      {".BAZVIK.INI.L1nked", Kind::kLink, true, false},
      {".BAZVIK.INI.P1peAb", Kind::kPipe, true, false},
      {".BAZVIK.INI.L0cked", Kind::kLockedFile, true, false},
      // The writers' lock file, however old, is no temporary file.
      {".BAZVIK.INI.lock", Kind::kPlainFile, true, false},
  };
  std::filesystem::create_directories(SettingsFolder());
  const std::filesystem::path linkTarget = root_ / "target";
  std::ofstream(linkTarget).put('x');
  MakeOld(linkTarget);
  int lockedFd = -1;
  for (const Row& row : rows) {
    const std::filesystem::path path = SettingsFolder() / row.name;
    switch (row.kind) {
      case Kind::kFolder:
        std::filesystem::create_directory(path);
        break;
      case Kind::kLink:
        std::filesystem::create_symlink(linkTarget, path);
        break;
      case Kind::kPipe:
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        break;
      case Kind::kPlainFile:
      case Kind::kLockedFile:
        std::ofstream(path).put('x');
        break;
    }
    if (row.kind == Kind::kLockedFile) {
      lockedFd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_EQ(flock(lockedFd, LOCK_EX), 0);
    }
    if (row.old && row.kind != Kind::kLink) MakeOld(path);
  }

  EXPECT_TRUE(WritePrivateProfileString("Bazvik", "OwnLatitude", "1", kFile));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const bool there = std::filesystem::symlink_status(SettingsFolder() / row.name).type() !=
                       std::filesystem::file_type::not_found;
    EXPECT_EQ(there, !row.removed);
  }
  EXPECT_TRUE(std::filesystem::exists(linkTarget));
  close(lockedFd);
}

#endif

}  // namespace
