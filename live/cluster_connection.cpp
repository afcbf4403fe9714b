// SPDX-License-Identifier: MIT
// One I/O context on the calling thread: resolve, connect within the deadline, then reads until
// the end; a timer sends the login if no prompt came in time. What is received and when the
// login is due are ClusterLogin's; this file only talks.
#include "live/cluster_connection.h"

#include <array>
#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace bazvik {

namespace {

using asio::ip::tcp;

constexpr std::size_t kReadChunk = 4096;  // bytes read at once

std::string Named(const ClusterAddress& address) {
  return address.host + ":" + std::to_string(address.port);
}

// One session's sockets, timer and state; every handler runs on the thread in Run.
class Session {
 public:
  Session(const ClusterAddress& address, std::string_view login,
          const std::function<void(std::string_view line)>& line, ClusterTimeouts timeouts)
      : address_(address),
        line_(line),
        timeouts_(timeouts),
        login_(login),
        resolver_(io_),
        socket_(io_),
        deadline_(io_) {}

  Result<void> Run(const std::stop_token& stop) {
    StartDeadline();
    Resolve();
    {
      const std::stop_callback stopOnRequest(stop, [this] { io_.stop(); });
      io_.run();
    }
    if (ended_) return *ended_;
    return Done();  // only a stop request ends the run without a reason
  }

 private:
  // Ends the run with `why`, unless it has ended already.
  void Finish(std::string why) {
    if (!ended_) ended_ = Error{std::move(why), 0, 0, kClusterUnavailable};
    io_.stop();
  }

  void StartDeadline() {
    deadline_.expires_after(timeouts_.connect);
    deadline_.async_wait([this](std::error_code error) {
      if (!error && !connected_) {
        Finish("no connection to " + Named(address_) + " within " +
               std::to_string(timeouts_.connect.count()) + " ms");
      }
    });
  }

  void Resolve() {
    resolver_.async_resolve(
        address_.host, std::to_string(address_.port),
        [this](std::error_code error, const tcp::resolver::results_type& endpoints) {
          if (error) return Finish("cannot find " + address_.host + ": " + error.message());
          asio::async_connect(socket_, endpoints,
                              [this](std::error_code connectError, const tcp::endpoint&) {
                                Connected(connectError);
                              });
        });
  }

  void Connected(std::error_code error) {
    if (error) return Finish("cannot connect to " + Named(address_) + ": " + error.message());
    connected_ = true;
    deadline_.cancel();
    deadline_.expires_after(timeouts_.loginPrompt);
    deadline_.async_wait([this](std::error_code waitError) {
      if (!waitError) Write(login_.PromptWaitEnded());
    });
    ReadMore();
  }

  void ReadMore() {
    socket_.async_read_some(asio::buffer(chunk_), [this](std::error_code error, std::size_t count) {
      if (error == asio::error::eof) {
        login_.End({}, line_);
        return Finish(Named(address_) + " closed the connection");
      }
      if (error)
        return Finish("the connection to " + Named(address_) + " failed: " + error.message());
      const std::string_view due = login_.Receive(std::string_view(chunk_.data(), count), line_);
      if (!due.empty()) {
        deadline_.cancel();
        Write(due);
      }
      ReadMore();
    });
  }

  // Writes the login line; `bytes` stays alive in login_ until the write is done.
  void Write(std::string_view bytes) {
    if (bytes.empty()) return;
    asio::async_write(
        socket_, asio::buffer(bytes.data(), bytes.size()),
        [this](std::error_code error, std::size_t) {
          if (error) {
            Finish("cannot send the login to " + Named(address_) + ": " + error.message());
          }
        });
  }

  const ClusterAddress& address_;
  const std::function<void(std::string_view line)>& line_;
  ClusterTimeouts timeouts_;
  ClusterLogin login_;
  asio::io_context io_;
  tcp::resolver resolver_;
  tcp::socket socket_;
  asio::steady_timer deadline_;
  std::array<char, kReadChunk> chunk_{};
  bool connected_ = false;
  std::optional<Error> ended_;
};

}  // namespace

Result<void> RunClusterSession(const ClusterAddress& address, std::string_view login,
                               const std::function<void(std::string_view line)>& line,
                               const std::stop_token& stop, ClusterTimeouts timeouts) {
  if (!IsLoginCall(login)) {
    return Error{
        "'" + std::string(login) + "' is not a login call: " + std::string(kLoginCallFormHint), 0,
        0, 0};
  }
  return Session(address, login, line, timeouts).Run(stop);
}

}  // namespace bazvik
