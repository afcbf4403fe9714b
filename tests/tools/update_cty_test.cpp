// SPDX-License-Identifier: MIT
// bazvik-cli update-cty and install-data, run as programs against a loopback HTTP server of the
// test's own: every refused download leaves the data folder exactly as it was, a good one
// installs a complete set with the old one in previous/, and a run killed at any moment leaves
// the old set or the new one, never a mix. A loopback HTTPS server whose certificate no known
// authority signed is refused in the same way.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifdef _WIN32
TEST(UpdateCtyTest, RunsAgainstLoopbackServersOnPosixOnly) {
  GTEST_SKIP() << "the loopback HTTP server is written on POSIX sockets, the HTTPS one is "
                  "openssl s_server, and the crash test kills runs with SIGKILL";
}
#else
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/tools/cli_run.h"
#include "tests/tools/loopback_http_server.h"
#include "tests/tools/loopback_tls_server.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

namespace fs = std::filesystem;
using ::testing::ContainsRegex;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using Server = LoopbackHttpServer;

constexpr int kExitUsage = 64;
constexpr int kExitBadData = 65;
constexpr int kExitUnavailable = 69;

// The files a data folder shows; a set is their contents, a missing file an absent key.
const std::vector<std::string> kSetFiles = {"cty.dat", "TOLMAR.TXT", "WINCTY.TXT", "EDITION.TXT"};

// A small cty.dat of the given edition (none when empty); the name of Germany tells the two
// editions' rows apart.
std::string CtyText(const std::string& edition, const std::string& germanyName) {
  return germanyName +
         ":                  14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\r\n"
         "    DA,DB,DL,DM" +
         (edition.empty() ? "" : ",=" + edition) +
         ";\r\n"
         "United States:            05:  08:  NA:   37.53:    91.67:     5.0:  K:\r\n"
         "    AA,K,N,W,=W1AW(4);\r\n"
         "Sicily:                   15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:\r\n"
         "    IT9;\r\n";
}

const std::string kOldCty = CtyText("VER20250101", "Germany");
const std::string kNewCty = CtyText("VER20251010", "Fed. Rep. of Germany");

using SetContents = std::map<std::string, std::string>;

// Every entry under `folder`, recursively: kind, link target or bytes. Two equal snapshots mean
// that nothing in the folder changed.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  std::error_code ignored;
  for (auto it = fs::recursive_directory_iterator(folder, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // By name: fs::relative would resolve the links and file each under its target's name.
    const fs::path relative = it->path().lexically_relative(folder);
    if (relative == ".lock") continue;  // the installer's lock file, made when a run starts
    if (it->is_symlink()) {
      entries[relative] = "link " + fs::read_symlink(it->path()).string();
    } else if (it->is_directory()) {
      entries[relative] = "folder";
    } else {
      std::ifstream in(it->path(), std::ios::binary);
      entries[relative] = "file " + std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return entries;
}

// What the folder's files read, through whatever links they are.
SetContents ShownSet(const fs::path& folder) {
  SetContents set;
  for (const std::string& name : kSetFiles) {
    std::ifstream in(folder / name, std::ios::binary);
    if (in) set[name] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return set;
}

class UpdateCtyTest : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    ASSERT_TRUE(server_.running());
    server_.Serve("/old", Server::Page(200, "text/plain", kOldCty));
    server_.Serve("/new", Server::Page(200, "application/octet-stream", kNewCty));
    data_ = root_ / "data";
    // The sets as import-cty makes them from the same files, each with its cty.dat.
    oldSet_ = ImportedSet(kOldCty, "import-old");
    newSet_ = ImportedSet(kNewCty, "import-new");
  }

  SetContents ImportedSet(const std::string& cty, const std::string& name) {
    const fs::path folder = root_ / name;
    WriteFile(root_ / (name + ".dat"), cty);
    const CliRun run =
        Run({"import-cty", (root_ / (name + ".dat")).string(), "--out", folder}, root_);
    EXPECT_EQ(run.status, 0) << run.err;
    SetContents set = ShownSet(folder);
    set["cty.dat"] = cty;
    return set;
  }

  // The data folder as a run may find it: none yet, the old set as plain files (as import-cty
  // writes them, without cty.dat), or the old set laid out by update-cty.
  enum class Folder { kAbsent, kPlain, kLaidOut };
  void PrepareFolder(Folder kind) {
    fs::remove_all(data_);
    if (kind == Folder::kLaidOut) {
      ASSERT_EQ(Update({"--url", server_.Url("/old")}).status, 0);
    } else if (kind == Folder::kPlain) {
      for (const auto& [name, bytes] : oldSet_) {
        if (name != "cty.dat") WriteFile(data_ / name, bytes);
      }
    }
  }

  CliRun Update(const std::vector<std::string>& extra) {
    std::vector<std::string> args{"update-cty", "--out", data_.string(), "--stall-time", "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    return Run(args, root_);
  }

  LoopbackHttpServer server_;
  fs::path data_;
  SetContents oldSet_;
  SetContents newSet_;
};

TEST_F(UpdateCtyTest, ImportedSetsCarryTheirEdition) {
  EXPECT_EQ(oldSet_["EDITION.TXT"], "VER20250101\r\n");
  EXPECT_EQ(newSet_["EDITION.TXT"], "VER20251010\r\n");
  EXPECT_NE(oldSet_["WINCTY.TXT"], newSet_["WINCTY.TXT"]);
}

TEST_F(UpdateCtyTest, ANewerFileIsInstalledWholeAndTheOldSetKeptInPrevious) {
  CliRun run = Update({"--url", server_.Url("/old")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ShownSet(data_), oldSet_);

  run = Update({"--url", server_.Url("/new")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Installed country data VER20251010"));
  EXPECT_EQ(ShownSet(data_), newSet_) << "the folder shows the complete new set";
  EXPECT_EQ(ShownSet(data_ / "previous"), oldSet_) << "the old set, whole, in previous/";

  // The program reads the new set, and no set but these two is kept.
  run = Run({"lookup", "--data", data_.string(), "dl1abc"}, root_);
  EXPECT_THAT(run.out, HasSubstr("Fed. Rep. of Germany"));
  EXPECT_EQ(std::distance(fs::directory_iterator(data_ / ".sets"), fs::directory_iterator()), 2);

  run = Run({"--version"}, data_);
  EXPECT_THAT(run.out, HasSubstr("\nCountry data VER20251010\n"));
}

TEST_F(UpdateCtyTest, SameOrOlderEditionChangesNothingUnlessForced) {
  ASSERT_EQ(Update({"--url", server_.Url("/new")}).status, 0);
  const auto before = Snapshot(data_);

  CliRun run = Update({"--url", server_.Url("/new")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Country data are current (VER20251010)\n");
  run = Update({"--url", server_.Url("/old")});
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.out, HasSubstr("offers the older VER20250101"));
  EXPECT_EQ(Snapshot(data_), before);

  run = Update({"--url", server_.Url("/old"), "--force"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ShownSet(data_), oldSet_);
  EXPECT_EQ(ShownSet(data_ / "previous"), newSet_);
}

TEST_F(UpdateCtyTest, EveryRefusedDownloadLeavesTheFolderUnchanged) {
  std::string truncated = kNewCty.substr(0, kNewCty.size() / 2);
  server_.Serve("/truncated", Server::Page(200, "text/plain", truncated));
  server_.Serve("/cut-short", Server::CutShort(kNewCty, kNewCty.size() / 2));
  server_.Serve("/malformed",
                Server::Page(200, "text/plain", "Germany: 14: 28: EU: DL:\r\n  DL;\r\n"));
  server_.Serve("/no-edition", Server::Page(200, "text/plain", CtyText("", "Germany")));
  server_.Serve("/html",
                Server::Page(200, "text/html", "<!DOCTYPE html><html><body>Sign in</body></html>"));
  server_.Serve("/html-as-text",
                Server::Page(200, "text/plain", "\r\n<html><body>moved</body></html>"));
  server_.Serve("/too-large", Server::Endless(6 * 1024 * 1024));
  server_.Serve("/stall", Server::Stall());
  server_.Serve("/to-file", Server::Redirect(302, "file:///etc/passwd"));
  const struct {
    const char* path;
    int status;
    const char* message;
  } rows[] = {
      {"/truncated", kExitBadData, "is not a usable country file: line"},
      {"/cut-short", kExitUnavailable, "cannot download"},
      {"/malformed", kExitBadData, "is not a usable country file: line 1"},
      {"/no-edition", kExitBadData, "names no edition"},
      {"/html", kExitBadData, "sent a web page, not a country file"},
      {"/html-as-text", kExitBadData, "sent a web page, not a country file"},
      {"/missing", kExitUnavailable, "the server answered HTTP status 404"},
      {"/too-large", kExitUnavailable, "the file is larger than 5 MiB"},
      {"/stall", kExitUnavailable, "cannot download"},
      {"/to-file", kExitUnavailable, "cannot download"},
  };
  for (const bool laidOut : {false, true}) {
    ASSERT_NO_FATAL_FAILURE(PrepareFolder(laidOut ? Folder::kLaidOut : Folder::kPlain));
    const auto before = Snapshot(data_);
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(row.path) + (laidOut ? " (laid out)" : " (plain)"));
      const CliRun run = Update({"--url", server_.Url(row.path)});
      EXPECT_EQ(run.status, row.status) << run.err;
      EXPECT_THAT(run.err, HasSubstr(row.message));
      EXPECT_THAT(run.err, HasSubstr("nothing changed"));
      EXPECT_THAT(run.err, HasSubstr(server_.Url(row.path)));
      EXPECT_EQ(Snapshot(data_), before);
    }
  }
}

// Once some bytes have come, a server that then sends nothing is given up by the stall time
// asked for: the client ends the connection itself, says why, and changes nothing. The wait is
// read at the server, from its last byte to the client's end; it only has to show that the
// default stall time was not the one that counted.
TEST_F(UpdateCtyTest, AServerThatFallsSilentAfterSomeBytesIsGivenUpAtTheStallTime) {
  constexpr std::chrono::seconds kDefaultStallTime{30};  // as --help says
  server_.Serve("/silent", Server::StallAfter(kNewCty, kNewCty.size() / 2));
  ASSERT_NO_FATAL_FAILURE(PrepareFolder(Folder::kLaidOut));
  const auto before = Snapshot(data_);
  const CliRun run = Update({"--url", server_.Url("/silent")});  // --stall-time 1
  EXPECT_EQ(run.status, kExitUnavailable) << run.err;
  EXPECT_THAT(run.err, HasSubstr("cannot download " + server_.Url("/silent")));
  EXPECT_THAT(run.err, HasSubstr("the server sent nothing for 1 second"));
  EXPECT_THAT(run.err, HasSubstr("nothing changed"));
  EXPECT_EQ(Snapshot(data_), before);
  const std::chrono::milliseconds waited = server_.WaitAfterStall(std::chrono::seconds(10));
  EXPECT_GE(waited, std::chrono::milliseconds(0))
      << "the server never saw the client end the connection";
  EXPECT_LT(waited, kDefaultStallTime * 2 / 3);
}

// An https:// server whose certificate no known authority signed is refused: the download fails,
// the message names the certificate problem, and the folder stays exactly as it was.
TEST_F(UpdateCtyTest, AServerWithAnUntrustedCertificateIsRefused) {
  LoopbackTlsServer tls(root_ / "tls");
  ASSERT_TRUE(tls.running()) << tls.Log();
  tls.Serve("cty.dat", kNewCty);
  // The server speaks TLS and serves the file to a client that trusts its certificate for
  // 127.0.0.1: the refusals below have no cause but who signed the certificate.
  const std::string answer = tls.FetchTrusting("/cty.dat");
  EXPECT_THAT(answer, StartsWith("HTTP/1.0 200")) << tls.Log();
  EXPECT_THAT(answer, EndsWith(kNewCty));

  const std::string url = tls.Url("/cty.dat");
  const struct {
    Folder kind;
    const char* name;
  } folders[] = {{Folder::kAbsent, "no folder"},
                 {Folder::kPlain, "plain files"},
                 {Folder::kLaidOut, "laid out"}};
  for (const auto& folder : folders) {
    SCOPED_TRACE(folder.name);
    ASSERT_NO_FATAL_FAILURE(PrepareFolder(folder.kind));
    const bool existed = fs::exists(data_);
    const auto before = Snapshot(data_);
    const CliRun run = Update({"--url", url});
    EXPECT_EQ(run.status, kExitUnavailable) << run.err;
    EXPECT_THAT(run.err, HasSubstr("cannot download " + url + ": "));
    EXPECT_THAT(run.err, ContainsRegex("SSL certificate problem: self.signed certificate"));
    EXPECT_THAT(run.err, HasSubstr("nothing changed"));
    EXPECT_EQ(fs::exists(data_), existed);
    EXPECT_EQ(Snapshot(data_), before);
  }
}

TEST_F(UpdateCtyTest, NetworkFailuresNameTheUrlAndTheReason) {
  // A port on loopback where nothing listens: the connection is refused at once.
  std::string closedUrl;
  {
    LoopbackHttpServer gone;
    closedUrl = gone.Url("/cty.dat");
  }
  CliRun run = Update({"--url", closedUrl});
  EXPECT_EQ(run.status, kExitUnavailable);
  EXPECT_THAT(run.err, HasSubstr("cannot download " + closedUrl + ": "));
  EXPECT_FALSE(fs::exists(data_));

  run = Update({"--url", "ftp://127.0.0.1/cty.dat"});
  EXPECT_EQ(run.status, kExitUsage) << "only http:// and https:// addresses are taken";
}

TEST_F(UpdateCtyTest, RedirectsAreFollowedWithinHttp) {
  server_.Serve("/moved", Server::Redirect(301, server_.Url("/new")));
  const CliRun run = Update({"--url", server_.Url("/moved")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ShownSet(data_), newSet_);
}

TEST_F(UpdateCtyTest, DefaultFolderIsTheUserDataFolder) {
  extraEnvironment_ = {"XDG_DATA_HOME=" + (root_ / "xdg").string()};
  const CliRun run = Run({"update-cty", "--url", server_.Url("/new")}, root_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ShownSet(root_ / "xdg" / "bazvik"), newSet_);
}

// import-cty into a laid-out folder replaces the set as one, too.
TEST_F(UpdateCtyTest, ImportIntoALaidOutFolderReplacesTheSet) {
  ASSERT_EQ(Update({"--url", server_.Url("/old")}).status, 0);
  WriteFile(root_ / "new.dat", kNewCty);
  const CliRun run = Run({"import-cty", (root_ / "new.dat").string(), "--out", data_}, root_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ShownSet(data_), newSet_);
  EXPECT_EQ(ShownSet(data_ / "previous"), oldSet_);
  EXPECT_TRUE(fs::is_symlink(data_ / "TOLMAR.TXT"));
}

// The launcher's step: a shipped set replaces an older or edition-less one, never a newer one.
TEST_F(UpdateCtyTest, InstallDataTakesOnlyANewerSet) {
  const fs::path shipped = root_ / "import-new";  // TOLMAR, WINCTY and EDITION, no cty.dat
  SetContents shippedSet = newSet_;
  shippedSet.erase("cty.dat");

  // Empty folder: filled.
  CliRun run = Run({"install-data", shipped.string(), "--out", data_.string()}, root_);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ShownSet(data_), shippedSet);

  // Plain files without an edition count as older: replaced, and kept in previous/.
  fs::remove_all(data_);
  WriteFile(data_ / "WINCTY.TXT", "DL,14,My Germany,51.00,-10.00\r\n");
  run = Run({"install-data", shipped.string(), "--out", data_.string()}, root_);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ShownSet(data_), shippedSet);
  EXPECT_EQ(ShownSet(data_ / "previous"),
            (SetContents{{"WINCTY.TXT", "DL,14,My Germany,51.00,-10.00\r\n"}}));

  // A newer edition fetched by update-cty stays.
  fs::remove_all(data_);
  ASSERT_EQ(Update({"--url", server_.Url("/new")}).status, 0);
  const auto before = Snapshot(data_);
  run = Run({"install-data", (root_ / "import-old").string(), "--out", data_.string()}, root_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Snapshot(data_), before);

  // A source without the two tables installs nothing.
  run = Run({"install-data", (root_ / "nowhere").string(), "--out", (root_ / "fresh").string()},
            root_);
  EXPECT_EQ(run.status, 66);
  EXPECT_FALSE(fs::exists(root_ / "fresh" / "TOLMAR.TXT"));
}

// Kills update-cty with SIGKILL at random moments of its run, again and again, in both
// directions between two editions and now and then from a folder of plain files, until enough
// kills have landed inside a run; after every kill the folder shows one whole set, and a run
// that follows completes.
TEST_F(UpdateCtyTest, KilledAtAnyMomentTheFolderShowsOneWholeSet) {
  constexpr int kKillsMidway = 150;  // kills that must land before the run ended
  // Runs at most: on a busy machine the length of a run varies, and more kills miss its end.
  constexpr int kMostRuns = 2000;
  constexpr int kPlainFolderEvery = 8;  // every so often, start from plain files (adoption)
  constexpr int kTimedRuns = 5;
  std::mt19937 random(20251010);

  // Spawns update-cty towards `url`; kills it after `delay` unless it ended before.
  const auto runAndKill = [&](const std::string& url, std::chrono::microseconds delay) {
    std::string cli = BAZVIK_CLI_PATH, out = data_.string();
    std::vector<std::string> argv{cli,     "update-cty", "--force",      "--url", url,
                                  "--out", out,          "--stall-time", "1"};
    std::vector<char*> pointers;
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      const int devNull = ::open("/dev/null", O_WRONLY);
      ::dup2(devNull, 1);
      ::dup2(devNull, 2);
      ::execv(pointers[0], pointers.data());
      ::_exit(126);
    }
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status);
  };

  // How long a whole run takes here (the median of a few, since the machine may be busy), so that
  // the kills spread over all of it.
  std::vector<long> durations;
  for (int run = 0; run < kTimedRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Update({"--url", server_.Url(run % 2 == 0 ? "/new" : "/old"), "--force"}).status, 0);
    durations.push_back(std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count());
  }
  std::sort(durations.begin(), durations.end());
  std::uniform_int_distribution<long> moment(0, durations[kTimedRuns / 2] * 3 / 2);

  int killedMidway = 0, oldShown = 0, newShown = 0;
  int kill = 0;
  for (; kill < kMostRuns && killedMidway < kKillsMidway; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    if (kill % kPlainFolderEvery == 0) {
      fs::remove_all(data_);
      for (const auto& [name, bytes] : oldSet_) WriteFile(data_ / name, bytes);
    }
    const bool showsOld = ShownSet(data_) == oldSet_;
    const std::string url = server_.Url(showsOld ? "/new" : "/old");
    killedMidway += runAndKill(url, std::chrono::microseconds(moment(random))) ? 1 : 0;

    const SetContents shown = ShownSet(data_);
    const bool oneSet = shown == oldSet_ || shown == newSet_;
    ASSERT_TRUE(oneSet) << "a mix of two sets after a kill";
    (shown == oldSet_ ? oldShown : newShown)++;
    if (fs::exists(data_ / "previous")) {
      const SetContents previous = ShownSet(data_ / "previous");
      ASSERT_TRUE(previous == oldSet_ || previous == newSet_) << "previous/ holds a mix";
    }
  }
  std::cout << kill << " runs, " << killedMidway << " killed before they ended; the folder then "
            << "showed the old set " << oldShown << " times and the new set " << newShown
            << " times\n";
  EXPECT_EQ(killedMidway, kKillsMidway) << "too few kills landed inside a run";

  // A run after all that completes and clears what the killed runs left.
  const CliRun run = Update({"--url", server_.Url("/new"), "--force"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ShownSet(data_), newSet_);
  EXPECT_LE(std::distance(fs::directory_iterator(data_ / ".sets"), fs::directory_iterator()), 2);
}

}  // namespace
#endif
