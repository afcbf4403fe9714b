// SPDX-License-Identifier: MIT
// A DX cluster of the tests' own on 127.0.0.1: it accepts one connection, sends a greeting that
// may end in a login prompt, keeps what the client sends until a line end, then sends its canned
// lines (or whatever a session of the test's own writes) and closes; as many times as it is given
// sessions, one connection after the other (a client that reconnects). Started by its constructor
// on a port the system picks, stopped by its destructor. The live, tool and window tests and the
// Spots window's flood share it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace bazvik {

class ClusterTestServer {
 public:
  // Longest the server waits for the connection and for the login, each.
  static constexpr std::chrono::milliseconds kWaitBound{20000};

  // What a session sends after the login, on the connection it is given (by SendAll); it runs
  // on the server's thread.
  using Session = std::function<void(int connection)>;

  // `greeting` is sent at once; `lines` after the login's line end (or at once when
  // `waitForLogin` is false), then the connection closes; `sessions` times.
  ClusterTestServer(std::string greeting, std::string lines, bool waitForLogin = true,
                    int sessions = 1)
      : ClusterTestServer(
            std::move(greeting), [lines = std::move(lines)](int fd) { SendAll(fd, lines); },
            waitForLogin, sessions) {}

  // The same with `session` in place of the canned lines.
  ClusterTestServer(std::string greeting, Session session, bool waitForLogin = true,
                    int sessions = 1)
      : greeting_(std::move(greeting)),
        session_(std::move(session)),
        waitForLogin_(waitForLogin),
        sessions_(sessions) {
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
    thread_ = std::thread([this] {
      for (int i = 0; i < sessions_ && Serve(); ++i) {
        const std::lock_guard lock(mutex_);
        ++served_;
      }
    });
  }

  ~ClusterTestServer() {
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
  }
  ClusterTestServer(const ClusterTestServer&) = delete;
  ClusterTestServer& operator=(const ClusterTestServer&) = delete;

  std::uint16_t port() const { return port_; }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

  // Every byte the client sent; call after the client has finished.
  std::string received() {
    if (thread_.joinable()) thread_.join();
    return received_;
  }

  // The sessions served to their end so far.
  int served() {
    const std::lock_guard lock(mutex_);
    return served_;
  }

  // Sends all of `bytes`; false when the client went away first.
  static bool SendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }

 private:
  static bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, static_cast<int>(kWaitBound.count())) == 1;
  }

  // One session; false when no client came.
  bool Serve() {
    if (!Readable(listener_)) return false;
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return false;
    SendAll(fd, greeting_);
    if (waitForLogin_) {
      char buffer[256];
      const std::size_t start = received_.size();
      while (received_.find('\n', start) == std::string::npos && Readable(fd)) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        received_.append(buffer, static_cast<std::size_t>(n));
      }
    }
    session_(fd);
    // Whatever else the client sends before the close is kept too: it must be nothing.
    ::shutdown(fd, SHUT_WR);
    char buffer[256];
    while (Readable(fd)) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      received_.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
  }

  std::string greeting_;
  Session session_;
  bool waitForLogin_;
  int sessions_;
  int served_ = 0;
  std::mutex mutex_;
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::thread thread_;
  std::string received_;
};

// A loopback port that nothing listens on: bound, never listened on, and held while it is used.
class ClosedPort {
 public:
  ClosedPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      port_ = ntohs(address.sin_port);
    }
  }
  ~ClosedPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  std::uint16_t port() const { return port_; }

 private:
  int fd_ = -1;
  std::uint16_t port_ = 0;
};

}  // namespace bazvik
