// SPDX-License-Identifier: MIT
// "host:port" as the user writes it, read in one place for every address the program is given:
// the rotator daemon's, the DX cluster's, and the WSJT-X port kept in the settings file. Pure;
// each caller keeps its own default port, length limits and messages.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace bazvik {

// Whether an address must name its port.
enum class PortRule : std::uint8_t {
  kRequired,  // "host:port" or "[ipv6]:port"
  kOptional,  // also "host" or "[ipv6]" alone, for a caller that has a default port
};

struct HostPort {
  std::string_view host;              // a name or an address, without an IPv6 address's brackets
  std::optional<std::uint16_t> port;  // none when the text names none (kOptional only)
};

// A TCP or UDP port number: decimal digits alone, 1 to 65535. Nothing for anything else (a sign,
// a blank, an empty text, 0, 65536).
std::optional<std::uint16_t> ParsePortNumber(std::string_view digits);

// Splits "host:port" or "[ipv6]:port", and with PortRule::kOptional a host alone. The text is
// taken as it is, blanks included. Nothing when the host is empty or holds a blank, a control
// character, '[', ']' or '/', when an IPv6 address (a host with ':') lacks its brackets or
// brackets hold no IPv6 address, when the port is not ParsePortNumber's, or when anything else
// follows. The host is a view into `text`.
std::optional<HostPort> SplitHostPort(std::string_view text, PortRule rule);

}  // namespace bazvik
