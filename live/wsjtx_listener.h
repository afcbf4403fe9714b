// SPDX-License-Identifier: MIT
// The WSJT-X transport: datagrams received on a UDP port (WSJT-X's reporting address, 2237 by
// default, or a multicast group it sends to), each read by ReadWsjtxDatagram and handed on. It
// only listens: nothing is ever sent. The spots window will run it on a thread of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>

#include "core/result.h"
#include "live/wsjtx_datagram.h"

namespace bazvik {

// WSJT-X's default reporting port.
inline constexpr std::uint16_t kWsjtxDefaultPort = 2237;

struct WsjtxListenAddress {
  std::string host = "127.0.0.1";  // an address of this machine, or a multicast group to join
  std::uint16_t port = kWsjtxDefaultPort;  // 0: a port the system picks (see `bound`)
};

struct WsjtxListenerCalls {
  // Each datagram that reads; unknown types included, for the receiver to pass over.
  std::function<void(const WsjtxMessage& message)> message;
  // Each datagram that is refused, with why; may be empty.
  std::function<void(const Error& refusal)> refused;
  // Once the port is bound, with its number; may be empty.
  std::function<void(std::uint16_t port)> bound;
};

// Receives until `stop` is requested, then returns Done(). An Error when the address cannot be
// read or bound (another program has the port) or receiving fails.
Result<void> RunWsjtxListener(const WsjtxListenAddress& address, const WsjtxListenerCalls& calls,
                              const std::stop_token& stop);

}  // namespace bazvik
