// SPDX-License-Identifier: MIT
// The rotator address: its reading, and its keeping in the settings file.
#include "station/rotator_address.h"

#include "core/ascii_text.h"
#include "core/home_location.h"
#include "core/host_port.h"
#include "core/private_profile.h"

namespace bazvik {

std::optional<RotatorAddress> ParseRotatorAddress(std::string_view text) {
  text = TrimBlanks(text);
  if (text.size() > kRotatorAddressMaxLength) return std::nullopt;
  const std::optional<HostPort> split = SplitHostPort(text, PortRule::kOptional);
  if (!split) return std::nullopt;
  return RotatorAddress{std::string(split->host), split->port.value_or(kDefaultRotctldPort)};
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
