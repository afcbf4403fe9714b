// SPDX-License-Identifier: MIT
// A DX cluster on 127.0.0.1 that floods its one client with spots: the tests' cluster server
// (tests/live/cluster_test_server.h) with a session that, after the login line, sends its spot
// lines in bursts (back to back, or one burst per period), then the spot of kLastFloodCall. The
// Spots window's flood test sends them as fast as it can; the flood benchmark at a steady rate.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "tests/live/cluster_test_server.h"

namespace bazvik {

// The DX call of the spot after the flood.
inline constexpr const char* kLastFloodCall = "LAST1";

class FloodingCluster {
 public:
  using Clock = std::chrono::steady_clock;

  struct Flood {
    int bursts = 100;
    int spotsPerBurst = 100;
    // The time from one burst's start to the next one's; zero: back to back.
    std::chrono::milliseconds period{0};
  };

  // The comment of the spot numbered `spot` (from 0, in the order sent).
  static std::string Comment(int spot) { return "CW " + std::to_string(spot) + " dB 25 WPM CQ"; }
  // The DX call of the spot numbered `spot`: of eight entities in turn, and a station of its own
  // for each of the first 140,608 spots, so that no spot repeats another.
  static std::string Call(int spot) {
    static constexpr const char* kPrefixes[] = {"VP8", "JA1", "K1",  "DL1",
                                                "ZS6", "VK2", "PY1", "UA9"};
    std::string call = kPrefixes[spot % 8];
    for (int rest = spot / 8, letter = 0; letter < 3; ++letter, rest /= 26) {
      call += static_cast<char>('A' + rest % 26);
    }
    return call;
  }

  explicit FloodingCluster(Flood flood)
      : flood_(flood), server_("login: ", [this](int fd) { Session(fd); }) {}

  std::uint16_t port() const { return server_.port(); }
  int spots() const { return flood_.bursts * flood_.spotsPerBurst; }
  // True once the flood and the last spot have gone, or the client went away during them.
  bool done() const { return done_; }
  // When the first burst went and when the last had gone; read once done() is true.
  Clock::time_point started() const { return started_; }
  Clock::time_point ended() const { return ended_; }

 private:
  void Session(int fd) {
    if (SendFlood(fd)) {
      ClusterTestServer::SendAll(
          fd, "DX de W3LPL: 14025.0 " + std::string(kLastFloodCall) + " the end 1234Z\r\n");
    }
    done_ = true;
  }

  bool SendFlood(int fd) {
    started_ = Clock::now();
    int spot = 0;
    for (int burst = 0; burst < flood_.bursts; ++burst) {
      std::string bytes;
      for (int i = 0; i < flood_.spotsPerBurst; ++i, ++spot) {
        bytes += "DX de W3LPL:     14025.0  " + Call(spot) + "      " + Comment(spot) +
                 "      1234Z FN20\r\n";
      }
      if (!ClusterTestServer::SendAll(fd, bytes)) return false;
      if (flood_.period.count() > 0) {
        std::this_thread::sleep_until(started_ + (burst + 1) * flood_.period);
      }
    }
    ended_ = Clock::now();
    return true;
  }

  const Flood flood_;
  std::atomic<bool> done_ = false;
  Clock::time_point started_;
  Clock::time_point ended_;
  ClusterTestServer server_;  // last: its thread starts once the rest is made, and ends first
};

}  // namespace bazvik
