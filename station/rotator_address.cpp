// SPDX-License-Identifier: MIT
// The rotator address: its reading, and its keeping in the settings file.
#include "station/rotator_address.h"

#include <charconv>

#include "core/ascii_text.h"
#include "core/home_location.h"
#include "core/private_profile.h"

namespace bazvik {

namespace {

bool IsHostCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte > ' ' && byte != 0x7F && c != '[' && c != ']' && c != '/';
}

std::optional<std::uint16_t> ParsePort(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  unsigned value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc{} || end != digits.data() + digits.size() || value < 1 ||
      value > UINT16_MAX) {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<RotatorAddress> ParseRotatorAddress(std::string_view text) {
  text = TrimBlanks(text);
  if (text.empty() || text.size() > kRotatorAddressMaxLength) return std::nullopt;
  RotatorAddress address;
  std::string_view host;
  std::string_view rest;
  if (text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = text.substr(1, close - 1);
    rest = text.substr(close + 1);
    if (host.find(':') == std::string_view::npos) return std::nullopt;  // only IPv6 in brackets
  } else {
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos && text.find(':', colon + 1) != std::string_view::npos) {
      return std::nullopt;  // an IPv6 address needs its brackets
    }
    host = text.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view{} : text.substr(colon);
  }
  if (host.empty()) return std::nullopt;
  for (char c : host) {
    if (!IsHostCharacter(c)) return std::nullopt;
  }
  if (!rest.empty()) {
    if (rest.front() != ':') return std::nullopt;
    std::optional<std::uint16_t> port = ParsePort(rest.substr(1));
    if (!port) return std::nullopt;
    address.port = *port;
  }
  address.host = std::string(host);
  return address;
}

std::string LoadRotatorAddress() {
  std::string stored =
      GetPrivateProfileString(kRotatorSection, kRotatorAddressKey, kDefaultRotatorAddress,
                              kRotatorAddressMaxLength + 1, kSettingsFileName);
  return stored.empty() ? std::string(kDefaultRotatorAddress) : stored;
}

std::optional<std::string> SavedRotatorAddress() {
  std::string stored = GetPrivateProfileString(kRotatorSection, kRotatorAddressKey, "",
                                               kRotatorAddressMaxLength + 1, kSettingsFileName);
  if (TrimBlanks(stored).empty()) return std::nullopt;
  return stored;
}

bool SaveRotatorAddress(std::string_view address) {
  return WritePrivateProfileString(kRotatorSection, kRotatorAddressKey, TrimBlanks(address),
                                   kSettingsFileName);
}

}  // namespace bazvik
