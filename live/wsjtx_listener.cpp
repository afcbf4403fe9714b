// SPDX-License-Identifier: MIT
// One UDP socket with Asio on the calling thread. A multicast group is joined on a socket bound
// to every address with the port shared, so that several programs can hear WSJT-X at once.
#include "live/wsjtx_listener.h"

#include <asio/io_context.hpp>
#include <asio/ip/address.hpp>
#include <asio/ip/multicast.hpp>
#include <asio/ip/udp.hpp>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

namespace bazvik {

namespace {

using asio::ip::udp;

Error Failed(std::string why) {
  return Error{std::move(why), 0, 0, 0};
}

}  // namespace

Result<void> RunWsjtxListener(const WsjtxListenAddress& address, const WsjtxListenerCalls& calls,
                              const std::stop_token& stop) {
  std::error_code error;
  const asio::ip::address host = asio::ip::make_address(address.host, error);
  if (error) return Failed("'" + address.host + "' is not an IP address");

  asio::io_context io;
  udp::socket socket(io);
  const udp::endpoint local(host.is_multicast()
                                ? (host.is_v6() ? asio::ip::address(asio::ip::address_v6::any())
                                                : asio::ip::address(asio::ip::address_v4::any()))
                                : host,
                            address.port);
  socket.open(local.protocol(), error);
  if (!error && host.is_multicast()) socket.set_option(udp::socket::reuse_address(true), error);
  if (!error) socket.bind(local, error);
  if (!error && host.is_multicast())
    socket.set_option(asio::ip::multicast::join_group(host), error);
  if (error) {
    return Failed("cannot listen on " + address.host + ":" + std::to_string(address.port) + ": " +
                  error.message());
  }
  if (calls.bound) calls.bound(socket.local_endpoint().port());

  // One byte more than the longest datagram read, so that a longer one is seen as such.
  std::vector<std::uint8_t> buffer(kWsjtxDatagramMaxBytes + 1);
  udp::endpoint sender;
  std::optional<Error> ended;
  std::function<void()> receive = [&] {
    socket.async_receive_from(
        asio::buffer(buffer), sender, [&](std::error_code receiveError, std::size_t count) {
          if (receiveError) {
            ended = Failed("receiving failed: " + receiveError.message());
            return io.stop();
          }
          const Result<WsjtxMessage> read =
              ReadWsjtxDatagram(std::span<const std::uint8_t>(buffer.data(), count));
          if (read) {
            if (calls.message) calls.message(*read);
          } else if (calls.refused) {
            calls.refused(read.error());
          }
          receive();
        });
  };
  receive();
  {
    const std::stop_callback stopOnRequest(stop, [&io] { io.stop(); });
    if (!stop.stop_requested()) io.run();
  }
  if (ended) return *ended;
  return Done();
}

}  // namespace bazvik
