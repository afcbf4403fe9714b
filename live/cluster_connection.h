// SPDX-License-Identifier: MIT
// The DX-cluster transport: one TCP connection with Asio, the login sent once, then every line
// received handed on until the connection ends. bazvik-cli spots --cluster runs it on its main
// thread. The Spots window, which must not block, has a client of its own on Qt's event loop;
// both take the lines and the login's moment from ClusterLogin (cluster_session.h).
#pragma once

#include <chrono>
#include <functional>
#include <stop_token>
#include <string_view>

#include "core/result.h"
#include "live/cluster_session.h"

namespace bazvik {

// The exit status of a cluster that cannot be reached or that drops the connection (sysexits'
// EX_UNAVAILABLE).
inline constexpr int kClusterUnavailable = 69;
// Longest wait from resolving the address to the connection made.
inline constexpr std::chrono::milliseconds kClusterConnectTimeout{10000};
// How long a prompt for the login is waited for before the login is sent anyway: some clusters
// ask for nothing, or ask in words that AsksForLogin does not know.
inline constexpr std::chrono::milliseconds kLoginPromptWait{3000};

struct ClusterTimeouts {
  std::chrono::milliseconds connect = kClusterConnectTimeout;
  std::chrono::milliseconds loginPrompt = kLoginPromptWait;
};

// Connects to `address`, sends `login` (IsLoginCall must hold; it is refused otherwise) and CR LF
// once when the cluster asks for it or when timeouts.loginPrompt has passed, and hands `line`
// every line received (LineSplitter's, prompt and talk included) until the connection ends.
// Nothing else is ever sent: no byte of what is received goes back. Returns Done() when `stop`
// was requested; otherwise an Error with status kClusterUnavailable that says why the session
// ended (the cluster cannot be found or reached, or closed the connection).
Result<void> RunClusterSession(const ClusterAddress& address, std::string_view login,
                               const std::function<void(std::string_view line)>& line,
                               const std::stop_token& stop = {}, ClusterTimeouts timeouts = {});

}  // namespace bazvik
