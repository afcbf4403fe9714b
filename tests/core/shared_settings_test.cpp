// SPDX-License-Identifier: MIT
// BAZVIK.INI shared by several programs at once: the window and bazvik-cli home save the home
// location, the window saves the rotator address. Real processes (fork) write and read the file
// at the same time; no pair may be read mixed, and no write may be lost.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/home_location.h"
#include "core/private_profile.h"
#include "tests/core/settings_folder.h"
#include "tests/support/scoped_override.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

#ifdef _WIN32
TEST(SharedSettingsTest, WritersAndLockHoldersAsProcessesRunOnPosixOnly) {
  GTEST_SKIP() << "the writers and lock holders are forked, stopped and killed (fork, SIGSTOP, "
                  "SIGKILL), which Windows lacks";
}
#else

// Longest a test waits for a process of its own to end before it counts the process as hung.
// Generous: the saves of the writers below are flushed to disk one after another, and on a disk
// busy with other work 600 of them have taken over three minutes.
constexpr std::chrono::seconds kChildBound{600};

// A forked process that runs `body` and ends with its result as exit status; killed, if it is
// still there, when the object goes.
class ChildProcess {
 public:
  explicit ChildProcess(const std::function<int()>& body) {
    pid_ = fork();
    if (pid_ == 0) _exit(body());
  }
  ~ChildProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Id() const { return pid_; }

  // The exit status once the process has ended by itself, -1 when a signal ended it; nullopt
  // when it is still running after `bound`.
  std::optional<int> Wait(std::chrono::seconds bound = kChildBound) {
    const std::optional<int> status = WaitFor(0, bound);
    if (!status) return std::nullopt;
    pid_ = -1;
    return WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
  }

  // Whether the process has stopped (SIGSTOP), within the bound.
  bool WaitUntilStopped() {
    const std::optional<int> status = WaitFor(WUNTRACED, kChildBound);
    return status && WIFSTOPPED(*status);
  }

  void Signal(int signal) const { kill(pid_, signal); }

 private:
  // The status waitpid gives with `options`, once it has one to give, within `bound`.
  std::optional<int> WaitFor(int options, std::chrono::seconds bound) const {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (pid_ > 0) {
      int status = 0;
      const pid_t changed = waitpid(pid_, &status, options | WNOHANG);
      if (changed == pid_) return status;
      if (changed < 0 || std::chrono::steady_clock::now() > deadline) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
  }

  pid_t pid_ = -1;
};

// Memory that the test and the processes it forks share: counters the children fill in, and the
// flag that tells readers to stop.
template <typename T>
class SharedRecord {
 public:
  SharedRecord() {
    void* memory =
        mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory != MAP_FAILED) record_ = new (memory) T{};
  }
  ~SharedRecord() {
    if (record_ != nullptr) munmap(record_, sizeof(T));
  }
  SharedRecord(const SharedRecord&) = delete;
  SharedRecord& operator=(const SharedRecord&) = delete;

  T* operator->() const { return record_; }
  bool Usable() const { return record_ != nullptr; }

 private:
  T* record_ = nullptr;
};

using SharedSettingsTest = SettingsFolderTest;

// Saves of each writing process.
constexpr int kSavesPerWriter = 200;
constexpr int kReaders = 2;

// The home location that writer `writer` saves in round `round`: a latitude that names both, and
// the longitude that belongs to it, so that any mix of two saves reads as a mixed pair.
HomeLocation PairOf(int writer, int round) {
  const double latitude = 10.0 * writer + 0.001 * round;
  return {latitude, -latitude};
}

bool IsOnePair(const HomeLocation& home) {
  return std::llround(home.latitude * 1000) == -std::llround(home.longitude * 1000);
}

std::string AddressOf(int round) {
  return "shack:" + std::to_string(4000 + round);
}

std::string FileWith(const HomeLocation& home, const std::string& address) {
  return "; shared by the window and bazvik-cli\n[Bazvik]\nOwnLatitude=" +
         HomeCoordinateText(home.latitude) +
         "\nOwnLongitude=" + HomeCoordinateText(home.longitude) +
         "\n\n[Rotator]\nAddress=" + address + "\n";
}

struct Tally {
  std::atomic<bool> writersDone{false};
  std::atomic<std::uint64_t> failedSaves{0};
  std::atomic<std::uint64_t> reads{0};
  std::atomic<std::uint64_t> mixedReads{0};
};

// Two programs save different home locations and a third saves the rotator address, 200 times
// each, while two more read the home location. Every save succeeds; every read gives a pair that
// one save wrote whole; at the end the file holds the last save of one home writer and the
// last rotator address, in the layout it began with.
TEST_F(SharedSettingsTest, ConcurrentSavesNeitherMixPairsNorLoseWrites) {
  // This test is about turns, not about the bound: on a machine whose disk is busy with other
  // work, a save's flush alone can take longer than the bound, and the saves queued behind it
  // would fail for that.
  const ScopedOverride longWait(TheProfileLockSlots().waitBound,
                                std::chrono::milliseconds(std::chrono::seconds(60)));
  // Values without a leading blank, which a write would keep.
  WriteSettings(FileWith({90, -90}, "localhost:4533"));
  SharedRecord<Tally> tally;
  ASSERT_TRUE(tally.Usable());

  std::vector<std::unique_ptr<ChildProcess> > readers;
  for (int r = 0; r < kReaders; ++r) {
    readers.push_back(std::make_unique<ChildProcess>([&] {
      // At least one read after the writers end, so that every reader reads something.
      bool last = false;
      while (!last) {
        last = tally->writersDone.load();
        HomeLocation home;
        LoadHomeLocation(home);
        ++tally->reads;
        if (!IsOnePair(home)) ++tally->mixedReads;
      }
      return 0;
    }));
  }
  std::vector<std::unique_ptr<ChildProcess> > writers;
  for (int writer = 1; writer <= 2; ++writer) {
    writers.push_back(std::make_unique<ChildProcess>([&, writer] {
      for (int round = 0; round < kSavesPerWriter; ++round) {
        if (!SaveHomeLocation(PairOf(writer, round))) ++tally->failedSaves;
      }
      return 0;
    }));
  }
  writers.push_back(std::make_unique<ChildProcess>([&] {
    for (int round = 0; round < kSavesPerWriter; ++round) {
      if (!WritePrivateProfileString("Rotator", "Address", AddressOf(round), kSettingsFileName)) {
        ++tally->failedSaves;
      }
    }
    return 0;
  }));

  for (auto& writer : writers) {
    ASSERT_TRUE(writer->Started());
    EXPECT_EQ(writer->Wait(), 0);
  }
  tally->writersDone = true;
  for (auto& reader : readers) EXPECT_EQ(reader->Wait(), 0);

  RecordProperty("reads", std::to_string(tally->reads.load()));
  RecordProperty("mixed_reads", std::to_string(tally->mixedReads.load()));
  EXPECT_EQ(tally->failedSaves.load(), 0u);
  EXPECT_GT(tally->reads.load(), 0u);
  EXPECT_EQ(tally->mixedReads.load(), 0u) << "of " << tally->reads.load() << " reads";
  const std::string lastAddress = AddressOf(kSavesPerWriter - 1);
  const std::string endedByFirst = FileWith(PairOf(1, kSavesPerWriter - 1), lastAddress);
  const std::string endedBySecond = FileWith(PairOf(2, kSavesPerWriter - 1), lastAddress);
  const std::optional<std::string> final = ReadSettings();
  ASSERT_TRUE(final.has_value());
  EXPECT_TRUE(*final == endedByFirst || *final == endedBySecond) << *final;
}

#endif

TEST(ProfileLockFileName, IsTheFileNameWithADotBeforeAndLockAfter) {
  EXPECT_EQ(ProfileLockFileName("BAZVIK.INI"), ".BAZVIK.INI.lock");
  EXPECT_EQ(ProfileLockFileName("/some/where/X.INI"), ".X.INI.lock");
}

#ifndef _WIN32
// Another program holds the writers' lock as every writer takes it: flock on the lock file.
class LockHolderTest : public SharedSettingsTest {
 protected:
  // Starts a process that takes the lock, then (stopAfterwards) stops itself until continued
  // and ends; or ends at once, holding the lock to its end.
  std::unique_ptr<ChildProcess> HoldLock(bool stopAfterwards) {
    const std::filesystem::path lockFile = SettingsFolder() / ".BAZVIK.INI.lock";
    return std::make_unique<ChildProcess>([lockFile, stopAfterwards] {
      const int fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      if (fd < 0 || flock(fd, LOCK_EX) != 0) return 1;
      if (stopAfterwards) raise(SIGSTOP);
      return 0;
    });
  }

  // A save of the home location and one of the rotator address, each in a process of its own
  // so that a save that hangs fails the test: how many of the two succeeded.
  static std::optional<int> SavesThatSucceed(const HomeLocation& home) {
    ChildProcess homeSaver([&] { return SaveHomeLocation(home) ? 1 : 0; });
    ChildProcess addressSaver([] {
      return WritePrivateProfileString("Rotator", "Address", "shack:1", kSettingsFileName) ? 1 : 0;
    });
    const std::optional<int> homeSaved = homeSaver.Wait();
    const std::optional<int> addressSaved = addressSaver.Wait();
    if (!homeSaved || !addressSaved) return std::nullopt;
    return *homeSaved + *addressSaved;
  }

  const std::string before_ = FileWith({90, -90}, "localhost:4533");
};

// While a stopped process holds the lock, saves give up after the bound and fail, changing
// nothing; saves that are waiting when it is continued or killed then go through.
TEST_F(LockHolderTest, AStoppedHolderMakesSavesFailUntilItIsContinuedOrKilled) {
  for (const int release : {SIGCONT, SIGKILL}) {
    SCOPED_TRACE(release == SIGCONT ? "continued" : "killed");
    WriteSettings(before_);
    std::unique_ptr<ChildProcess> holder = HoldLock(true);
    ASSERT_TRUE(holder->WaitUntilStopped());

    EXPECT_EQ(SavesThatSucceed({1, -1}), 0) << "a save went past a held lock, or hung";
    EXPECT_EQ(ReadSettings(), before_);

    // A save that waits long enough to see the holder go.
    const ScopedOverride longWait(TheProfileLockSlots().waitBound,
                                  std::chrono::milliseconds(std::chrono::seconds(60)));
    ChildProcess saver([] { return SaveHomeLocation({2, -2}) ? 0 : 1; });
    holder->Signal(release);
    EXPECT_EQ(saver.Wait(), 0);
    EXPECT_EQ(holder->Wait(), release == SIGCONT ? 0 : -1);
    EXPECT_EQ(ReadSettings(), FileWith({2, -2}, "localhost:4533"));
  }
}

// A process that ended while holding the lock holds nothing: the next saves go through within the
// bound.
TEST_F(LockHolderTest, AHolderThatEndedBlocksNobody) {
  WriteSettings(before_);
  std::unique_ptr<ChildProcess> holder = HoldLock(false);
  ASSERT_EQ(holder->Wait(), 0);
  EXPECT_EQ(SavesThatSucceed({3, -3}), 2);
  EXPECT_EQ(ReadSettings(), FileWith({3, -3}, "shack:1"));
}

#endif

}  // namespace
