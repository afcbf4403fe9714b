// SPDX-License-Identifier: MIT
// Address and login checks by character class; the prompt recognised by a few words that
// clusters use, looked for case-insensitively in the last line.
#include "live/cluster_session.h"

#include <charconv>
#include <system_error>

namespace bazvik {

namespace {

constexpr std::size_t kShortestLoginCall = 3;
// Words of a prompt for the login, upper-cased.
constexpr std::string_view kPromptWords[] = {"LOGIN", "CALL", "CALLSIGN"};

bool IsHostCharacter(char c) {
  return static_cast<unsigned char>(c) > 0x20 && c != 0x7f && c != '[' && c != ']' && c != '/';
}

bool IsWordCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

std::optional<ClusterAddress> ParseClusterAddress(std::string_view text) {
  if (text.empty() || text.size() > kClusterHostMaxLength + 7) return std::nullopt;
  std::string_view host;
  std::string_view port;
  if (text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') {
      return std::nullopt;
    }
    host = text.substr(1, close - 1);
    port = text.substr(close + 2);
    if (host.find(':') == std::string_view::npos) return std::nullopt;  // only IPv6 in brackets
  } else {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || text.find(':') != colon) return std::nullopt;
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
  }
  if (host.empty() || host.size() > kClusterHostMaxLength) return std::nullopt;
  for (const char c : host) {
    if (c != ':' && !IsHostCharacter(c)) return std::nullopt;
  }
  unsigned number = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
  if (port.empty() || error != std::errc() || end != port.data() + port.size() || number == 0 ||
      number > 65535) {
    return std::nullopt;
  }
  return ClusterAddress{std::string(host), static_cast<std::uint16_t>(number)};
}

bool IsLoginCall(std::string_view call) {
  if (call.size() < kShortestLoginCall || call.size() > kLoginCallMaxLength) return false;
  for (const char c : call) {
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         (c >= '0' && c <= '9') || c == '/' || c == '-';
    if (!allowed) return false;
  }
  return true;
}

bool AsksForLogin(std::string_view pending) {
  const std::size_t last = pending.find_last_not_of(" \r");
  if (last == std::string_view::npos) return false;
  if (pending[last] != ':' && pending[last] != '>') return false;
  const std::string upper = Upper(pending.substr(0, last));
  for (const std::string_view word : kPromptWords) {
    for (std::size_t at = upper.find(word); at != std::string::npos;
         at = upper.find(word, at + 1)) {
      const std::size_t after = at + word.size();
      if ((at == 0 || !IsWordCharacter(upper[at - 1])) &&
          (after == upper.size() || !IsWordCharacter(upper[after]))) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace bazvik
