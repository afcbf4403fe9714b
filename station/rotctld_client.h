// SPDX-License-Identifier: MIT
// The rotctld client: turns, stops and asks a rotator through Hamlib's rotator daemon over TCP.
// bazvik-cli turn calls it directly; the main window calls it on a thread of its own, since each
// request may wait up to the time-out. One connection per request, closed when it is answered.
#pragma once

#include <chrono>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "core/result.h"

namespace bazvik {

// Longest a request may take, from resolving the address to the end of the answer.
inline constexpr std::chrono::milliseconds kRotctldTimeout{5000};

// Where the rotator points, as ReadPosition answers.
struct RotatorPosition {
  double azimuth = 0;    // degrees
  double elevation = 0;  // degrees
};

// A request that fails says why in the error's message, in words for the user ("Connection
// refused", "no answer within 5 seconds", "rotctld answered RPRT -1 (RIG_EINVAL: Invalid
// parameter)").

// The failure of a request whose stop was requested before it ended.
inline constexpr std::string_view kRotatorRequestCancelled = "the request was cancelled";

class RotctldClient {
 public:
  // `address` as the user wrote it ("host:port"); an address that ParseRotatorAddress refuses
  // makes every request fail with a reason that says what an address looks like.
  explicit RotctldClient(std::string address, std::chrono::milliseconds timeout = kRotctldTimeout);

  // Each request ends early, with kRotatorRequestCancelled, once a stop of `cancel` is
  // requested (from any thread): a program that is closing need not wait for the time-out.

  // "P azimuth 0": the daemon accepts the turn (RPRT 0) or says why not. Azimuth in degrees.
  Result<void> Turn(double azimuth, const std::stop_token& cancel = {}) const;
  // "S": stop turning.
  Result<void> Stop(const std::stop_token& cancel = {}) const;
  // "p": where the rotator points now.
  Result<RotatorPosition> ReadPosition(const std::stop_token& cancel = {}) const;

  const std::string& address() const { return address_; }

 private:
  std::string address_;
  std::chrono::milliseconds timeout_;
};

}  // namespace bazvik
