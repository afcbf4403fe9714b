// SPDX-License-Identifier: MIT
// One I/O context on the calling thread: resolve, connect within the deadline, then reads until
// the end; a timer sends the login if no prompt came in time.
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
constexpr std::string_view kLineEnd = "\r\n";

Error Unavailable(std::string why) {
  return Error{std::move(why), 0, 0, kClusterUnavailable};
}

std::string Named(const ClusterAddress& address) {
  return address.host + ":" + std::to_string(address.port);
}

}  // namespace

Result<void> RunClusterSession(const ClusterAddress& address, std::string_view login,
                               const std::function<void(std::string_view line)>& line,
                               const std::stop_token& stop, ClusterTimeouts timeouts) {
  if (!IsLoginCall(login)) {
    return Error{
        "'" + std::string(login) + "' is not a login call: " + std::string(kLoginCallFormHint), 0,
        0, 0};
  }
  asio::io_context io;
  tcp::resolver resolver(io);
  tcp::socket socket(io);
  asio::steady_timer deadline(io);
  std::array<char, kReadChunk> chunk{};
  LineSplitter splitter;
  const std::string loginLine = std::string(login) + std::string(kLineEnd);
  bool connected = false;
  bool loginSent = false;
  std::optional<Error> ended;

  const auto finish = [&](std::string why) {
    if (!ended) ended = Unavailable(std::move(why));
    io.stop();
  };
  const auto sendLogin = [&] {
    if (loginSent) return;
    loginSent = true;
    asio::async_write(socket, asio::buffer(loginLine), [&](std::error_code error, std::size_t) {
      if (error) finish("cannot send the login to " + Named(address) + ": " + error.message());
    });
  };

  std::function<void()> readMore = [&] {
    socket.async_read_some(asio::buffer(chunk), [&](std::error_code error, std::size_t count) {
      if (error == asio::error::eof) {
        // A last line without its line end is still a line the cluster sent.
        if (!splitter.pending().empty()) splitter.EndLine(line);
        return finish(Named(address) + " closed the connection");
      }
      if (error)
        return finish("the connection to " + Named(address) + " failed: " + error.message());
      bool asked = false;
      splitter.Add(std::string_view(chunk.data(), count), [&](std::string_view whole) {
        if (!loginSent && AsksForLogin(whole)) asked = true;
        line(whole);
      });
      if (!loginSent && !asked && AsksForLogin(splitter.pending())) {
        splitter.EndLine(line);
        asked = true;
      }
      if (asked) {
        deadline.cancel();
        sendLogin();
      }
      readMore();
    });
  };

  deadline.expires_after(timeouts.connect);
  deadline.async_wait([&](std::error_code error) {
    if (!error && !connected) {
      finish("no connection to " + Named(address) + " within " +
             std::to_string(timeouts.connect.count()) + " ms");
    }
  });
  resolver.async_resolve(address.host, std::to_string(address.port),
                         [&](std::error_code error, const tcp::resolver::results_type& endpoints) {
                           if (error)
                             return finish("cannot find " + address.host + ": " + error.message());
                           asio::async_connect(
                               socket, endpoints,
                               [&](std::error_code connectError, const tcp::endpoint&) {
                                 if (connectError) {
                                   return finish("cannot connect to " + Named(address) + ": " +
                                                 connectError.message());
                                 }
                                 connected = true;
                                 deadline.cancel();
                                 deadline.expires_after(timeouts.loginPrompt);
                                 deadline.async_wait([&](std::error_code waitError) {
                                   if (!waitError) sendLogin();
                                 });
                                 readMore();
                               });
                         });

  {
    const std::stop_callback stopOnRequest(stop, [&io] { io.stop(); });
    io.run();
  }
  if (ended) return *ended;
  return Done();  // only a stop request ends the run without a reason
}

}  // namespace bazvik
