// SPDX-License-Identifier: MIT
// A DX cluster on 127.0.0.1 that floods its one client with spots: it takes one connection,
// waits for the login line, sends its spot lines in bursts (back to back, or one burst per
// period), then the spot of kLastFloodCall, and closes. The Spots window's flood test sends them
// as fast as it can; the flood benchmark at a steady rate.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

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

  explicit FloodingCluster(Flood flood) : flood_(flood) {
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
  FloodingCluster(const FloodingCluster&) = delete;
  FloodingCluster& operator=(const FloodingCluster&) = delete;

  std::uint16_t port() const { return port_; }
  int spots() const { return flood_.bursts * flood_.spotsPerBurst; }
  bool done() const { return done_; }
  // When the first burst went and when the last had gone; read once done() is true.
  Clock::time_point started() const { return started_; }
  Clock::time_point ended() const { return ended_; }

 private:
  static constexpr int kWaitMs = 10000;  // for the client's connection and its login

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
      if (SendFlood(fd)) {
        SendAll(fd, "DX de W3LPL: 14025.0 " + std::string(kLastFloodCall) + " the end 1234Z\r\n");
      }
      ::close(fd);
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
      if (!SendAll(fd, bytes)) return false;
      if (flood_.period.count() > 0) {
        std::this_thread::sleep_until(started_ + (burst + 1) * flood_.period);
      }
    }
    ended_ = Clock::now();
    return true;
  }

  const Flood flood_;
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<bool> done_ = false;
  Clock::time_point started_;
  Clock::time_point ended_;
};

}  // namespace bazvik
