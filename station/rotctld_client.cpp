// SPDX-License-Identifier: MIT
// One request to rotctld over TCP, with Asio: resolve, connect, send the line, read until the
// answer is whole (rotctld_protocol.h judges that), all within one deadline. Each request runs
// its own I/O context on the calling thread, so requests from different threads share nothing.
#include "station/rotctld_client.h"

#include <array>
#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <charconv>
#include <functional>
#include <system_error>
#include <utility>

#include "station/rotator_address.h"
#include "station/rotctld_protocol.h"

namespace bazvik {

namespace {

using asio::ip::tcp;

// Bytes read at once, and the most an answer may hold before it counts as no rotctld answer.
constexpr std::size_t kReadChunk = 256;
constexpr std::size_t kLongestAnswer = 1024;
constexpr double kMillisecondsPerSecond = 1000;

enum class Expect { kReport, kPosition };

// A request's answer: the position for "p", a position of zeros for the requests that only
// report.
using Reply = Result<RotatorPosition>;

Error Failure(std::string why) {
  return Error{std::move(why)};
}

// "5 seconds", "0.2 seconds": the time-out in the words of a message.
std::string Seconds(std::chrono::milliseconds timeout) {
  std::array<char, 32> buffer{};
  const double seconds = static_cast<double>(timeout.count()) / kMillisecondsPerSecond;
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), seconds);
  std::string number = error == std::errc{} ? std::string(buffer.data(), end) : "?";
  return number + (seconds == 1 ? " second" : " seconds");
}

// What a whole answer means for the request that it answers.
Reply Judge(const RotctldAnswer& answer, Expect expect) {
  switch (answer.kind) {
    case RotctldAnswer::Kind::kReport:
      if (answer.report != 0) return Failure("rotctld answered " + DescribeReport(answer.report));
      if (expect == Expect::kPosition) return Failure("rotctld gave no position");
      return RotatorPosition{};
    case RotctldAnswer::Kind::kPosition:
      return RotatorPosition{answer.azimuth, answer.elevation};
    case RotctldAnswer::Kind::kMalformed:
    case RotctldAnswer::Kind::kIncomplete:
      break;
  }
  return Failure("not a rotctld answer: '" + answer.line + "'");
}

Reply Exchange(const std::string& addressText, std::string_view request, Expect expect,
               std::chrono::milliseconds timeout, const std::stop_token& cancel) {
  Result<RotatorAddress> address = ParseRotatorAddress(addressText);
  if (!address)
    return Failure("'" + addressText + "' is not an address: " + address.error().message);

  asio::io_context io;
  tcp::resolver resolver(io);
  tcp::socket socket(io);
  std::array<char, kReadChunk> chunk{};
  std::string received;
  bool connected = false;
  std::optional<Reply> reply;
  const auto finish = [&](Reply outcome) {
    reply = std::move(outcome);
    io.stop();
  };

  std::function<void()> readMore = [&] {
    socket.async_read_some(asio::buffer(chunk), [&](std::error_code error, std::size_t count) {
      if (error == asio::error::eof) {
        return finish(Failure("the connection closed before rotctld answered"));
      }
      if (error) return finish(Failure(error.message()));
      received.append(chunk.data(), count);
      const RotctldAnswer answer =
          expect == Expect::kPosition ? ReadPositionAnswer(received) : ReadReportAnswer(received);
      if (answer.kind != RotctldAnswer::Kind::kIncomplete) return finish(Judge(answer, expect));
      if (received.size() > kLongestAnswer) {
        return finish(Failure("not a rotctld answer: no line end in " +
                              std::to_string(received.size()) + " bytes"));
      }
      readMore();
    });
  };

  resolver.async_resolve(
      address->host, std::to_string(address->port),
      [&](std::error_code error, const tcp::resolver::results_type& endpoints) {
        if (error) return finish(Failure("cannot find " + address->host + ": " + error.message()));
        asio::async_connect(socket, endpoints,
                            [&](std::error_code connectError, const tcp::endpoint&) {
                              if (connectError) return finish(Failure(connectError.message()));
                              connected = true;
                              asio::async_write(socket, asio::buffer(request),
                                                [&](std::error_code writeError, std::size_t) {
                                                  if (writeError)
                                                    return finish(Failure(writeError.message()));
                                                  readMore();
                                                });
                            });
      });

  {
    // io_context::stop may be called from any thread; the callback runs at once when the stop
    // was requested before.
    const std::stop_callback stopOnCancel(cancel, [&io] { io.stop(); });
    io.run_for(timeout);
  }
  if (!reply && cancel.stop_requested()) return Failure(std::string(kRotatorRequestCancelled));
  if (!reply) {
    return Failure((connected ? "no answer within " : "no connection within ") + Seconds(timeout));
  }
  return *reply;
}

// The end of a request that only reports: its failure, or done.
Result<void> Reported(const Reply& reply) {
  if (!reply) return reply.error();
  return Done();
}

}  // namespace

RotctldClient::RotctldClient(std::string address, std::chrono::milliseconds timeout)
    : address_(std::move(address)), timeout_(timeout) {}

Result<void> RotctldClient::Turn(double azimuth, const std::stop_token& cancel) const {
  return Reported(Exchange(address_, SetPositionRequest(azimuth, kTurnElevation), Expect::kReport,
                           timeout_, cancel));
}

Result<void> RotctldClient::Stop(const std::stop_token& cancel) const {
  return Reported(Exchange(address_, kStopRequest, Expect::kReport, timeout_, cancel));
}

Result<RotatorPosition> RotctldClient::ReadPosition(const std::stop_token& cancel) const {
  return Exchange(address_, kGetPositionRequest, Expect::kPosition, timeout_, cancel);
}

}  // namespace bazvik
