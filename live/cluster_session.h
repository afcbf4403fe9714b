// SPDX-License-Identifier: MIT
// A DX-cluster session as pure functions: the cluster's address, the login call that may be sent,
// whether the text received so far asks for it, the received bytes cut into lines, and when the
// login is due. Both transports, bazvik-cli's (cluster_connection.h) and the Spots window's, do
// the talking through these; tests and the fuzz target use them alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "live/dx_spot.h"

namespace bazvik {

// What ends each line sent to a cluster: the login and the commands typed.
inline constexpr std::string_view kClusterLineEnd = "\r\n";

// Longest host name or address, and longest login call, accepted.
inline constexpr std::size_t kClusterHostMaxLength = 255;
inline constexpr std::size_t kLoginCallMaxLength = 20;

// What an address looks like, for messages that refuse one.
inline constexpr std::string_view kClusterAddressFormHint =
    "a cluster address is HOST:PORT, such as dxc.example.org:7300, 192.0.2.7:23 or [::1]:7300";
inline constexpr std::string_view kLoginCallFormHint =
    "a login call has 3 to 20 letters, digits, '/' and '-', such as N0CALL or N0CALL-2";

struct ClusterAddress {
  std::string host;  // a name or an address, without the brackets of an IPv6 address
  std::uint16_t port = 0;
};

// "host:port" or "[ipv6]:port"; the port is required. Nothing for anything else, and for a host
// holding blanks or control characters.
std::optional<ClusterAddress> ParseClusterAddress(std::string_view text);

// True when `call` may be sent as the login: letters, digits, '/' and '-' only, so that nothing
// typed can add a second line or a command to what is sent.
bool IsLoginCall(std::string_view call);

// True when `pending`, the text of the line received so far (no line end yet), or a whole line,
// asks for the login: it ends with ':' or '>' (and perhaps blanks) and holds the word "login" or
// "call" in any case ("login:", "Please enter your call:"), not a call such as N0CALL.
bool AsksForLogin(std::string_view pending);

// Received bytes cut into lines at LF (a CR before it dropped). A line longer than
// kSpotLineMaxBytes is dropped whole, however long it grows, so memory stays bounded.
class LineSplitter {
 public:
  // Adds `bytes`; calls `line` for each line they complete.
  template <typename OnLine>
  void Add(std::string_view bytes, OnLine&& line) {
    while (!bytes.empty()) {
      const std::size_t end = bytes.find('\n');
      const std::string_view piece = bytes.substr(0, end);
      // One byte beyond the longest line is kept: the CR of a CR LF end.
      if (!overlong_ && pending_.size() + piece.size() <= kSpotLineMaxBytes + 1) {
        pending_.append(piece);
      } else {
        overlong_ = true;
        pending_.clear();
      }
      if (end == std::string_view::npos) return;
      std::string_view whole = pending_;
      if (!whole.empty() && whole.back() == '\r') whole.remove_suffix(1);
      if (!overlong_ && whole.size() <= kSpotLineMaxBytes) line(whole);
      pending_.clear();
      overlong_ = false;
      bytes.remove_prefix(end + 1);
    }
  }

  // Ends the line begun so far as if its line end had come: a prompt that the login answers is a
  // line of its own, not the start of what the cluster sends next.
  template <typename OnLine>
  void EndLine(OnLine&& line) {
    Add("\n", line);
  }

  // The start of a line whose end has not come yet (a prompt waits there); empty while an
  // overlong line is being dropped.
  std::string_view pending() const { return pending_; }

 private:
  std::string pending_;
  bool overlong_ = false;
};

// The login side of one connection: what arrives is cut into lines, and the login line (the call
// and CR LF) is due once, when the cluster asks for it or when the wait for its prompt has ended.
// A transport writes what Receive or PromptWaitEnded returns and nothing else of its own.
class ClusterLogin {
 public:
  // `call` must be one that IsLoginCall accepts.
  explicit ClusterLogin(std::string_view call)
      : line_(std::string(call) + std::string(kClusterLineEnd)) {}

  // Cuts `bytes` into lines and hands each to `line`. When what came asks for the login (a whole
  // line, or a prompt waiting at the end without its line end, which is then handed on as a line
  // of its own) and it has not been sent, returns the login line to write now; empty otherwise.
  template <typename OnLine>
  std::string_view Receive(std::string_view bytes, OnLine&& line) {
    bool asked = false;
    splitter_.Add(bytes, [&](std::string_view whole) {
      if (!sent_ && AsksForLogin(whole)) asked = true;
      line(whole);
    });
    if (!sent_ && !asked && AsksForLogin(splitter_.pending())) {
      splitter_.EndLine(line);
      asked = true;
    }
    return asked ? Due() : std::string_view();
  }

  // The wait for a prompt has ended: the login line to write now, or empty when it was sent.
  std::string_view PromptWaitEnded() { return Due(); }

  // The connection ends: hands on the lines of the last `bytes` and the last line, which may
  // lack its line end.
  template <typename OnLine>
  void End(std::string_view bytes, OnLine&& line) {
    splitter_.Add(bytes, line);
    if (!splitter_.pending().empty()) splitter_.EndLine(line);
  }

  // True once the login line was handed out (commands may follow it).
  bool Sent() const { return sent_; }

 private:
  std::string_view Due() {
    if (sent_) return {};
    sent_ = true;
    return line_;
  }

  std::string line_;
  LineSplitter splitter_;
  bool sent_ = false;
};

}  // namespace bazvik
