// SPDX-License-Identifier: MIT
// A small HTTP/1.1 server on 127.0.0.1 for the tests of update-cty: it answers each path with a
// canned response (a file, an error status, a redirect, a page cut short, a stall, an endless
// body) and stops, closing every connection, when the test's object goes away, pass or fail.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace bazvik {

class LoopbackHttpServer {
 public:
  struct Response {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    std::string location;          // a Location header (for 3xx)
    bool stall = false;            // accept, read the request, then send nothing
    std::size_t cutAfter = 0;      // > 0: announce the whole body, send this many bytes, close
    bool stallAfterCut = false;    // with cutAfter: then send nothing until the client gives up
    std::size_t endlessBytes = 0;  // > 0: no length announced, send this many bytes of 'x'
  };

  static Response Page(int status, std::string contentType, std::string body) {
    Response response;
    response.status = status;
    response.contentType = std::move(contentType);
    response.body = std::move(body);
    return response;
  }
  static Response Redirect(int status, std::string location) {
    Response response = Page(status, "text/plain", "");
    response.location = std::move(location);
    return response;
  }
  static Response CutShort(std::string body, std::size_t sent) {
    Response response = Page(200, "text/plain", std::move(body));
    response.cutAfter = sent;
    return response;
  }
  static Response StallAfter(std::string body, std::size_t sent) {
    Response response = CutShort(std::move(body), sent);
    response.stallAfterCut = true;
    return response;
  }
  static Response Endless(std::size_t bytes) {
    Response response;
    response.endlessBytes = bytes;
    return response;
  }
  static Response Stall() {
    Response response;
    response.stall = true;
    return response;
  }

  LoopbackHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // any free port
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, kBacklog) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(stopPipe_, O_CLOEXEC) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
  }

  ~LoopbackHttpServer() {
    if (thread_.joinable()) {
      const char stop = 's';
      (void)!::write(stopPipe_[1], &stop, 1);
      thread_.join();
    }
    for (const int fd : {listener_, stopPipe_[0], stopPipe_[1]}) {
      if (fd >= 0) ::close(fd);
    }
  }

  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  bool running() const { return port_ != 0; }

  void Serve(const std::string& path, Response response) {
    const std::lock_guard<std::mutex> lock(mutex_);
    responses_[path] = std::move(response);
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  int requests() const { return requests_.load(); }
  // For the last StallAfter answer: from its last byte sent to the client's end of the connection;
  // negative until the server has seen that end.
  std::chrono::milliseconds lastWaitAfterStall() const {
    return std::chrono::milliseconds(lastWaitAfterStallMs_.load());
  }
  // lastWaitAfterStall once the server has seen the client's end, which may come a moment after
  // the client has exited; negative when it did not within `bound`.
  std::chrono::milliseconds WaitAfterStall(std::chrono::seconds bound) const {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (lastWaitAfterStallMs_.load() < 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return lastWaitAfterStall();
  }

 private:
  static constexpr int kBacklog = 16;
  static constexpr std::size_t kChunk = 64 * 1024;

  // Waits for `fd` to be readable; false when the test stops the server first.
  bool WaitReadable(int fd) const {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    while (::poll(fds, 2, -1) < 0) {
    }
    return (fds[1].revents & POLLIN) == 0;
  }

  bool Send(int fd, std::string_view bytes) const {
    while (!bytes.empty()) {
      const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  void Run() {
    while (WaitReadable(listener_)) {
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      Answer(client);
      ::close(client);
    }
  }

  void Answer(int client) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      if (!WaitReadable(client)) return;
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) return;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    ++requests_;
    const std::size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Response response;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      const auto found = responses_.find(path);
      response = found != responses_.end() ? found->second
                                           : Page(404, "text/html", "<html>Not found</html>");
    }
    if (response.stall) {
      WaitForClientToGiveUp(client);
      return;
    }
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " Canned\r\n" +
                       "Content-Type: " + response.contentType + "\r\nConnection: close\r\n";
    if (!response.location.empty()) head += "Location: " + response.location + "\r\n";
    if (response.endlessBytes == 0) {
      head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    }
    head += "\r\n";
    if (!Send(client, head)) return;
    if (response.endlessBytes > 0) {
      const std::string chunk(kChunk, 'x');
      for (std::size_t sent = 0; sent < response.endlessBytes; sent += chunk.size()) {
        if (!Send(client, chunk)) return;
      }
      return;
    }
    const std::size_t length = response.cutAfter > 0 ? response.cutAfter : response.body.size();
    if (!Send(client, std::string_view(response.body).substr(0, length))) return;
    if (response.stallAfterCut) {
      const auto stalled = std::chrono::steady_clock::now();
      if (!WaitForClientToGiveUp(client)) return;
      lastWaitAfterStallMs_ = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now() - stalled)
                                  .count();
    }
  }

  // Reads until the client gives up (ends its connection); false when the test stops the server
  // first.
  bool WaitForClientToGiveUp(int client) const {
    char buffer[4096];
    while (WaitReadable(client)) {
      if (::recv(client, buffer, sizeof buffer, 0) <= 0) return true;
    }
    return false;
  }

  int listener_ = -1;
  int stopPipe_[2] = {-1, -1};
  unsigned short port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, Response> responses_;
  std::atomic<int> requests_{0};
  std::atomic<long long> lastWaitAfterStallMs_{-1};
};

}  // namespace bazvik
