// SPDX-License-Identifier: MIT
// Rotator daemons for tests, on the loopback interface only: Hamlib's real rotctld with its dummy
// rotator, and small servers of our own that misbehave in the ways a network does (nothing
// listening, never answering, an error report, a connection closed half-way). Each one is started
// by its constructor on a free port and stopped by its destructor, so a failing test stops it too.
// The station, tool and window tests share them.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace bazvik {

namespace rotator_test {

// How long a daemon may take to start listening, and how long a test waits for a rotator to
// arrive at its azimuth (the dummy rotator turns a few degrees a second).
inline constexpr std::chrono::seconds kStartBound{10};
inline constexpr std::chrono::seconds kArrivalBound{60};

// A TCP socket bound to 127.0.0.1 on a port the system picks; -1 on failure.
inline int BindLoopback(std::uint16_t& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

// True once something accepts connections on 127.0.0.1:port.
inline bool Accepts(std::uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

inline std::string LoopbackAddress(std::uint16_t port) {
  return "127.0.0.1:" + std::to_string(port);
}

// Hamlib's rotctld with the dummy rotator (model 1), listening on 127.0.0.1 only.
class Rotctld {
 public:
  Rotctld() {
    // A free port is taken by binding to port 0 and letting go of it; rotctld takes it next.
    // Another program could take it first, so a few ports are tried.
    for (int attempt = 0; attempt < 5 && pid_ <= 0; ++attempt) {
      std::uint16_t port = 0;
      const int fd = BindLoopback(port);
      if (fd < 0) continue;
      ::close(fd);
      if (Start(port)) port_ = port;
    }
  }
  ~Rotctld() { Stop(); }
  Rotctld(const Rotctld&) = delete;
  Rotctld& operator=(const Rotctld&) = delete;

  bool running() const { return pid_ > 0; }
  std::uint16_t port() const { return port_; }
  std::string address() const { return LoopbackAddress(port_); }

 private:
  bool Start(std::uint16_t port) {
    const std::string portText = std::to_string(port);
    const pid_t child = ::fork();
    if (child == 0) {
      // rotctld ends with the test program, even when that is killed.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      execlp("rotctld", "rotctld", "-m", "1", "-T", "127.0.0.1", "-t", portText.c_str(),
             static_cast<char*>(nullptr));
      _exit(127);
    }
    if (child < 0) return false;
    pid_ = child;
    const auto deadline = std::chrono::steady_clock::now() + kStartBound;
    while (std::chrono::steady_clock::now() < deadline) {
      if (Accepts(port)) return true;
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) break;  // it ended: not installed, port taken
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Stop();
    return false;
  }

  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  std::uint16_t port_ = 0;
};

// A port on 127.0.0.1 that is held but where nothing listens: connections are refused.
class NothingListening {
 public:
  NothingListening() : fd_(BindLoopback(port_)) {}
  ~NothingListening() {
    if (fd_ >= 0) ::close(fd_);
  }
  NothingListening(const NothingListening&) = delete;
  NothingListening& operator=(const NothingListening&) = delete;
  std::string address() const { return LoopbackAddress(port_); }

 private:
  std::uint16_t port_ = 0;
  int fd_ = -1;
};

// A server on 127.0.0.1 that accepts connections and, for each, reads one request line and then
// does what it was made for: answer a fixed text and close, or never answer at all.
class ScriptedServer {
 public:
  enum class Then {
    kAnswerAndClose,  // write `answer` (maybe an unfinished line), then close the connection
    kNeverAnswer,     // keep the connection open and silent until the server stops
  };

  ScriptedServer(Then then, std::string answer = {}) : then_(then), answer_(std::move(answer)) {
    fd_ = BindLoopback(port_);
    if (fd_ >= 0 && ::listen(fd_, 8) == 0) thread_ = std::thread([this] { Serve(); });
  }
  ~ScriptedServer() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
  }
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  std::string address() const { return LoopbackAddress(port_); }
  // The first request line received; waits for it a while (empty if none came).
  std::string request() const {
    const auto deadline = std::chrono::steady_clock::now() + kStartBound;
    while (!requestReady_ && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return requestReady_ ? request_ : std::string();
  }
  int connections() const { return connections_.load(); }

 private:
  static constexpr int kPollMilliseconds = 20;

  void Serve() {
    while (!stopping_) {
      pollfd listening{fd_, POLLIN, 0};
      if (::poll(&listening, 1, kPollMilliseconds) <= 0) continue;
      const int connection = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      ++connections_;
      std::string received = ReadLine(connection);
      if (!requestReady_) {
        request_ = received;
        requestReady_ = true;
      }
      if (then_ == Then::kAnswerAndClose) {
        if (!answer_.empty())
          (void)::send(connection, answer_.data(), answer_.size(), MSG_NOSIGNAL);
      } else {
        while (!stopping_)
          std::this_thread::sleep_for(std::chrono::milliseconds(kPollMilliseconds));
      }
      ::close(connection);
    }
  }

  std::string ReadLine(int connection) const {
    std::string line;
    char c = 0;
    while (!stopping_) {
      pollfd readable{connection, POLLIN, 0};
      if (::poll(&readable, 1, kPollMilliseconds) <= 0) continue;
      if (::recv(connection, &c, 1, 0) != 1 || c == '\n') break;
      line += c;
    }
    return line;
  }

  Then then_;
  std::string answer_;
  std::uint16_t port_ = 0;
  int fd_ = -1;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> requestReady_{false};
  std::atomic<int> connections_{0};
  std::string request_;
};

}  // namespace rotator_test

}  // namespace bazvik
