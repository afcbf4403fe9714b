// SPDX-License-Identifier: MIT
// The data folder's rules, walked through as a user meets them, with the programs as they run:
// the shipped set put in by the launcher's step (install-data), an import of an older edition,
// one of a newer edition, a cty.dat without an edition, a folder left with one table alone, and
// update-cty from a loopback HTTP server. After every step the folder shows one whole set of the
// expected edition, the launcher's next step keeps or replaces it as the rules say, and call
// reads the newest cty.dat and names it.
#include <gtest/gtest.h>

#ifdef _WIN32
TEST(DataFolderContract, RunsOnPosixOnly) {
  GTEST_SKIP() << "the updates come from a loopback HTTP server written on POSIX sockets";
}
#else
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/cli_run.h"
#include "tests/tools/loopback_http_server.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr int kExitBadData = 65;

// A small cty.dat of the given edition (none when empty); Germany's name tells editions apart.
std::string CtyText(const std::string& edition, const std::string& germanyName) {
  return germanyName +
         ":                  14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\r\n"
         "    DA,DB,DL,DM" +
         (edition.empty() ? "" : ",=" + edition) +
         ";\r\n"
         "United States:            05:  08:  NA:   37.53:    91.67:     5.0:  K:\r\n"
         "    AA,K,N,W;\r\n";
}

// Editions newer than the bundled data's, so that the user's folder can win call's search.
const std::string kShipped = "VER20300101";
const std::string kOlder = "VER20291001";
const std::string kNewer = "VER20300601";
const std::string kNewest = "VER20301010";

class DataFolderContract : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    ASSERT_TRUE(server_.running());
    extraEnvironment_ = {"XDG_DATA_HOME=" + (root_ / "xdg").string()};
    // The installed share folder: the set made from its cty.dat, as the package ships it.
    WriteFile(root_ / "shipped.dat", CtyText(kShipped, "Shipped Germany"));
    ASSERT_EQ(Run({"import-cty", "shipped.dat", "--out", shipped_}, root_).status, 0);
    WriteFile(shipped_ / "cty.dat", CtyText(kShipped, "Shipped Germany"));
    WriteFile(root_ / "older.dat", CtyText(kOlder, "Older Germany"));
    WriteFile(root_ / "newer.dat", CtyText(kNewer, "Newer Germany"));
    WriteFile(root_ / "no-edition.dat", CtyText("", "Undated Germany"));
    server_.Serve("/newest",
                  LoopbackHttpServer::Page(200, "text/plain", CtyText(kNewest, "Newest Germany")));
    server_.Serve("/older",
                  LoopbackHttpServer::Page(200, "text/plain", CtyText(kOlder, "Older Germany")));
  }

  // What bazvik-launch runs before it starts the window.
  CliRun LauncherStep() { return Run({"install-data", shipped_, "--out", data_}, root_); }

  // The edition the folder shows, as --version in it says it; and the name Germany has there.
  std::string Shown() { return Run({"--version"}, data_).out; }
  std::string Germany() {
    return Run({"lookup", "--data", data_.string(), "--home", "0,0", "dl"}, root_).out;
  }

  LoopbackHttpServer server_;
  fs::path shipped_ = root_ / "share";
  fs::path data_ = root_ / "xdg" / "bazvik";
};

TEST_F(DataFolderContract, ShippedOlderNewerUndatedOneFileThenUpdate) {
  // Shipped: the first start fills the folder.
  CliRun run = LauncherStep();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(Shown(), HasSubstr("Country data " + kShipped));
  EXPECT_THAT(Germany(), StartsWith("DL\tShipped Germany"));
  EXPECT_THAT(LauncherStep().out, StartsWith("Country data are current (" + kShipped + ")"));

  // Imported older: refused, and the folder is as it was.
  run = Run({"import-cty", "older.dat", "--out", data_}, root_);
  EXPECT_EQ(run.status, kExitBadData);
  EXPECT_THAT(run.err, HasSubstr("is the edition " + kOlder + ", older than the " + kShipped));
  EXPECT_THAT(Shown(), HasSubstr(kShipped));
  // Forced, it is installed, until the next start puts the newer shipped set back.
  run = Run({"import-cty", "older.dat", "--out", data_, "--force"}, root_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(Germany(), StartsWith("DL\tOlder Germany"));
  ASSERT_EQ(LauncherStep().status, 0);
  EXPECT_THAT(Germany(), StartsWith("DL\tShipped Germany"));
  EXPECT_EQ(ReadFile(data_ / "previous" / "EDITION.TXT"), kOlder + "\r\n");

  // Imported newer: installed as a set with its cty.dat, kept by the next start, read by call.
  run = Run({"import-cty", "newer.dat", "--out", data_}, root_);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::is_symlink(data_ / "cty.dat"));
  EXPECT_THAT(LauncherStep().out, StartsWith("Country data are current (" + kNewer + ")"));
  EXPECT_THAT(Germany(), StartsWith("DL\tNewer Germany"));
  run = Run({"call", "--explain", "DL1ABC"}, root_);
  EXPECT_THAT(run.out, HasSubstr("\tNewer Germany\t"));
  EXPECT_THAT(run.out, HasSubstr("read " + (data_ / "cty.dat").string() + " (" + kNewer + ")"));

  // No edition: refused as update-cty refuses it; the folder keeps its edition, no link dangles.
  run = Run({"import-cty", "no-edition.dat", "--out", data_}, root_);
  EXPECT_EQ(run.status, kExitBadData);
  EXPECT_THAT(run.err, HasSubstr("names no edition"));
  EXPECT_THAT(Shown(), HasSubstr(kNewer));
  for (const std::string name : {"cty.dat", "TOLMAR.TXT", "WINCTY.TXT", "EDITION.TXT"}) {
    EXPECT_TRUE(fs::exists(data_ / name)) << name;  // follows the link
  }

  // One table alone is no set: the next start repairs the folder with the shipped set and keeps
  // what was there in previous/.
  fs::remove(data_ / "WINCTY.TXT");
  EXPECT_EQ(Run({"lookup", "--data", data_.string(), "dl"}, root_).status, 2);
  run = LauncherStep();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, StartsWith("Installed country data " + kShipped));
  EXPECT_THAT(Germany(), StartsWith("DL\tShipped Germany"));
  EXPECT_TRUE(fs::exists(data_ / "previous" / "TOLMAR.TXT"));
  EXPECT_FALSE(fs::exists(data_ / "previous" / "WINCTY.TXT"));

  // update-cty: a newer edition is installed and kept; an older one is no update.
  run = Run({"update-cty", "--url", server_.Url("/newest"), "--out", data_}, root_);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(LauncherStep().out, StartsWith("Country data are current (" + kNewest + ")"));
  run = Run({"update-cty", "--url", server_.Url("/older"), "--out", data_}, root_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("offers the older " + kOlder));
  EXPECT_THAT(Germany(), StartsWith("DL\tNewest Germany"));
  EXPECT_THAT(Run({"call", "DL1ABC"}, root_).out, HasSubstr("\tNewest Germany\t"));
}

// Into an empty per-user data folder, an import is held to the set installed beside the program
// (here the build tree's copy of the bundled data), which the launcher would put in at its next
// start; forced, the user is told that it will.
TEST_F(DataFolderContract, AnEmptyDataFolderIsHeldToTheInstalledEdition) {
  std::string installed = ReadFile(fs::path(BAZVIK_SOURCE_DIR) / "data" / "EDITION.TXT");
  installed.resize(installed.find('\r'));
  WriteFile(root_ / "old.dat", CtyText("VER20000101", "Old Germany"));
  CliRun run = Run({"import-cty", "old.dat", "--out", data_}, root_);
  EXPECT_EQ(run.status, kExitBadData);
  EXPECT_THAT(run.err, HasSubstr("older than the " + installed +
                                 " that bazvik-launch installs at its next start"));
  EXPECT_FALSE(fs::exists(data_ / "TOLMAR.TXT"));
  run = Run({"import-cty", "old.dat", "--out", data_, "--force"}, root_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("bazvik-launch puts the newer " + installed + " back"));
  EXPECT_THAT(Germany(), StartsWith("DL\tOld Germany"));
}

// The launcher's step reads its source whole first: a source it cannot read is a failure,
// whatever the folder holds, and changes nothing.
TEST_F(DataFolderContract, AnUnreadableSourceFailsWhateverTheFolderHolds) {
  ASSERT_EQ(LauncherStep().status, 0);
  for (const fs::path& source : {root_ / "no-such-folder", root_ / "older.dat"}) {
    SCOPED_TRACE(source);
    const CliRun run = Run({"install-data", source, "--out", data_}, root_);
    EXPECT_EQ(run.status, 66);
    EXPECT_THAT(run.err, HasSubstr("nothing changed"));
    EXPECT_EQ(run.out, "");
  }
  EXPECT_THAT(Shown(), HasSubstr(kShipped));
}

}  // namespace
#endif
