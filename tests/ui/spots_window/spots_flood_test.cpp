// SPDX-License-Identifier: MIT
// A cluster that floods the Spots window with 1,000 spots a second for 10 seconds, on loopback:
// the window's event loop keeps a 200 ms timer (the main window's tick) to its pace, and the list
// never holds more than its 2,000 entries.
//
// The bound on the pace: the window takes the spots in one step per kSpotListFlushIntervalMs
// (100 spots read, annotated and added at once, a millisecond's work or so), so a tick waits at
// most for one such step and a repaint. A window that updated its view per spot, or whose list
// grew without end, falls seconds behind within the ten seconds. The test allows a gap of up to
// five ticks and a fifth of the ticks lost, room for a shared machine that is busy compiling (or
// a sanitizer build), and far from what a stalled window shows.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTimer>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/ui/spots_window/spots_test_support.h"
#include "ui/spots_window/cluster_client.h"
#include "ui/spots_window/live_hub.h"
#include "ui/spots_window/spot_list_model.h"
#include "ui/spots_window/spots_window.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

constexpr int kSpotsPerSecond = 1000;
constexpr std::chrono::seconds kFloodLength{10};
constexpr milliseconds kBurstPeriod{100};  // the spots of a second come in ten bursts
constexpr milliseconds kTickPeriod{200};
constexpr milliseconds kLongestGap = 5 * kTickPeriod;
constexpr double kLeastShareOfTicks = 0.8;

// A cluster on 127.0.0.1 that takes one connection, waits for the login line, then sends
// kSpotsPerSecond spot lines a second in bursts for kFloodLength, then "DX de ... LAST1" and
// closes.
class FloodingCluster {
 public:
  FloodingCluster() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) ||
        ::listen(listener_, 1) ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length)) {
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~FloodingCluster() {
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
  }

  std::uint16_t port() const { return port_; }
  bool done() const { return done_; }
  Clock::time_point started() const { return started_; }
  Clock::time_point ended() const { return ended_; }

 private:
  static bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, kWaitMs) == 1;
  }
  static bool SendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }

  void Serve() {
    const int fd = Readable(listener_) ? ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC) : -1;
    if (fd >= 0) {
      SendAll(fd, "login: ");
      std::string login;
      char buffer[64];
      while (login.find('\n') == std::string::npos && Readable(fd)) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        login.append(buffer, static_cast<std::size_t>(n));
      }
      Flood(fd);
      ::close(fd);
    }
    done_ = true;
  }

  void Flood(int fd) {
    static constexpr const char* kCalls[] = {"VP8LP",  "JA1XYZ", "K1ABC",  "DL1ABC",
                                             "ZS6ABC", "VK2ABC", "PY1ABC", "UA9ABC"};
    constexpr int kBursts = static_cast<int>(kFloodLength / kBurstPeriod);
    constexpr int kPerBurst = kSpotsPerSecond * static_cast<int>(kBurstPeriod.count()) / 1000;
    started_ = Clock::now();
    int spot = 0;
    for (int burst = 0; burst < kBursts; ++burst) {
      std::string bytes;
      for (int i = 0; i < kPerBurst; ++i, ++spot) {
        bytes += "DX de W3LPL:     14025.0  " + std::string(kCalls[spot % 8]) + "      CW " +
                 std::to_string(spot) + " dB 25 WPM CQ      1234Z FN20\r\n";
      }
      if (!SendAll(fd, bytes)) return;
      std::this_thread::sleep_until(started_ + (burst + 1) * kBurstPeriod);
    }
    ended_ = Clock::now();
    SendAll(fd, "DX de W3LPL: 14025.0 LAST1 the end 1234Z\r\n");
  }

  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<bool> done_ = false;
  Clock::time_point started_;
  Clock::time_point ended_;
};

using SpotsFloodTest = SpotsTest;

TEST_F(SpotsFloodTest, AThousandSpotsASecondLeaveTheWindowToItsPaceAndTheListBounded) {
  FloodingCluster cluster;
  ASSERT_NE(cluster.port(), 0);
  ASSERT_TRUE(SaveClusterSettings({"127.0.0.1:" + std::to_string(cluster.port()), "G4ABC"}));
  SpotsWindow window(home_);
  window.show();
  const SpotListModel& list = *window.Hub()->List();

  std::vector<Clock::time_point> ticks;
  int mostRows = 0;
  QTimer tick;
  tick.setInterval(static_cast<int>(kTickPeriod.count()));
  QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
    ticks.push_back(Clock::now());
    mostRows = std::max(mostRows, list.rowCount());
  });
  tick.start();
  const auto lastArrived = [&] {
    return list.rowCount() > 0 && list.Entry(0).dxCall == QLatin1String("LAST1");
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return cluster.done() && lastArrived(); },
                              static_cast<int>(3 * kFloodLength / milliseconds{1})));
  tick.stop();

  EXPECT_LE(mostRows, static_cast<int>(kSpotListCapacity));
  EXPECT_EQ(list.rowCount(), static_cast<int>(kSpotListCapacity));
  EXPECT_EQ(list.Entry(1).comment,
            QStringLiteral("CW %1 dB 25 WPM CQ").arg(kSpotsPerSecond * kFloodLength.count() - 1))
      << "the newest spots are kept, none lost on the way";
  EXPECT_EQ(list.Entry(1).entity, "Asiatic Russia") << "annotated as they came";

  // The ticks while the flood lasted.
  std::vector<Clock::time_point> during;
  for (const Clock::time_point t : ticks) {
    if (t >= cluster.started() && t <= cluster.ended()) during.push_back(t);
  }
  const double expected = static_cast<double>((cluster.ended() - cluster.started()) / kTickPeriod);
  EXPECT_GE(static_cast<double>(during.size()), kLeastShareOfTicks * expected)
      << during.size() << " ticks of " << expected;
  milliseconds longest{0};
  for (std::size_t i = 1; i < during.size(); ++i) {
    longest =
        std::max(longest, std::chrono::duration_cast<milliseconds>(during[i] - during[i - 1]));
  }
  EXPECT_LE(longest, kLongestGap) << "the longest gap between ticks";
  RecordProperty("ticks", static_cast<int>(during.size()));
  RecordProperty("longest_gap_ms", static_cast<int>(longest.count()));
  std::printf("flood: %zu ticks of %.0f, longest gap %lld ms\n", during.size(), expected,
              static_cast<long long>(longest.count()));
}

}  // namespace
