// SPDX-License-Identifier: MIT
// The host and the port split at the one colon, or after the closing bracket of an IPv6
// address; the host checked by character class, the port by from_chars.
#include "core/host_port.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace bazvik {

namespace {

constexpr char kPortSeparator = ':';

// A byte a host name or address may hold (':' only in an IPv6 address): no blank, control
// character or delete, and none of the brackets and the slash that end a host in a URL.
bool IsHostCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte > ' ' && byte != 0x7f && c != '[' && c != ']' && c != '/';
}

}  // namespace

std::optional<std::uint16_t> ParsePortNumber(std::string_view digits) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || value < 1 ||
      value > std::numeric_limits<std::uint16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

std::optional<HostPort> SplitHostPort(std::string_view text, PortRule rule) {
  HostPort split;
  std::string_view rest;  // ":port", or empty when the text names no port
  if (!text.empty() && text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    split.host = text.substr(1, close - 1);
    rest = text.substr(close + 1);
    if (split.host.find(kPortSeparator) == std::string_view::npos) return std::nullopt;
  } else {
    const std::size_t colon = text.find(kPortSeparator);
    if (colon != std::string_view::npos &&
        text.find(kPortSeparator, colon + 1) != std::string_view::npos) {
      return std::nullopt;  // an IPv6 address needs its brackets
    }
    split.host = text.substr(0, colon);
    if (colon != std::string_view::npos) rest = text.substr(colon);
  }
  if (split.host.empty()) return std::nullopt;
  for (const char c : split.host) {
    if (!IsHostCharacter(c)) return std::nullopt;
  }
  if (rest.empty()) {
    if (rule == PortRule::kRequired) return std::nullopt;
    return split;
  }
  if (rest.front() != kPortSeparator) return std::nullopt;
  split.port = ParsePortNumber(rest.substr(1));
  if (!split.port) return std::nullopt;
  return split;
}

}  // namespace bazvik
