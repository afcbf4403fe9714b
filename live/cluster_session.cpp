// SPDX-License-Identifier: MIT
// The address split by SplitHostPort, the login checked by character class; the prompt recognised
// by a few words that clusters use, looked for case-insensitively in the last line.
#include "live/cluster_session.h"

#include "core/ascii_text.h"
#include "core/host_port.h"

namespace bazvik {

namespace {

constexpr std::size_t kShortestLoginCall = 3;
// Words of a prompt for the login, upper-cased.
constexpr std::string_view kPromptWords[] = {"LOGIN", "CALL", "CALLSIGN"};

// A character of a word in an upper-cased prompt.
bool IsWordCharacter(char c) {
  return IsCapitalLetter(c) || IsDigit(c);
}

}  // namespace

std::optional<ClusterAddress> ParseClusterAddress(std::string_view text) {
  // The longest host, brackets, colon and five digits.
  if (text.size() > kClusterHostMaxLength + 7) return std::nullopt;
  const std::optional<HostPort> split = SplitHostPort(text, PortRule::kRequired);
  if (!split || split->host.size() > kClusterHostMaxLength) return std::nullopt;
  return ClusterAddress{std::string(split->host), *split->port};
}

bool IsLoginCall(std::string_view call) {
  if (call.size() < kShortestLoginCall || call.size() > kLoginCallMaxLength) return false;
  for (const char c : call) {
    if (!IsLetter(c) && !IsDigit(c) && c != '/' && c != '-') return false;
  }
  return true;
}

bool AsksForLogin(std::string_view pending) {
  const std::size_t last = pending.find_last_not_of(" \r");
  if (last == std::string_view::npos) return false;
  if (pending[last] != ':' && pending[last] != '>') return false;
  const std::string upper = UpperCased(pending.substr(0, last));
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
