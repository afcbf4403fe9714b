// SPDX-License-Identifier: MIT
// The live targets' settings: their reading and their keeping in the settings file.
#include "live/live_settings.h"

#include <array>
#include <vector>

#include "core/home_location.h"
#include "core/host_port.h"
#include "core/private_profile.h"

namespace bazvik {

namespace {

// The room each read is given: the longest value a live setting may hold, plus one byte for the
// terminator.
constexpr std::size_t kRoom = kLiveSettingMaxLength + 1;  // and the terminator

constexpr std::string_view kOn = "1";
constexpr std::string_view kOff = "0";

// Only the exact texts "1" and "0" decide. Anything else, such as an empty text from a missing
// key, "true" or "yes", returns `defaultValue`, so the caller keeps the field's own default.
bool ReadSwitch(std::string_view text, bool defaultValue) {
  if (text == kOn) return true;
  if (text == kOff) return false;
  return defaultValue;
}

}  // namespace

WsjtxSettings LoadWsjtxSettings() {
  WsjtxSettings settings;
  // Every key reads as empty when it is missing. The order of these reads is the order of `values`
  // below, which is indexed by position.
  const std::array<ProfileRead, 5> reads{{
      {kWsjtxAddressKey, "", kRoom},
      {kWsjtxPortKey, "", kRoom},
      {kWsjtxMulticastGroupKey, "", kRoom},
      {kWsjtxFollowKey, "", kRoom},
      {kWsjtxTurnKey, "", kRoom},
  }};
  const std::vector<std::string> values =
      GetPrivateProfileStrings(kWsjtxSection, reads, kSettingsFileName);
  // An empty address keeps the default 127.0.0.1. The multicast group, by contrast, is taken even
  // when empty, since empty means plain unicast.
  if (!values[0].empty()) settings.address = values[0];
  // Missing or unreadable port text gives nothing from ParsePortNumber, and so WSJT-X's default
  // 2237.
  settings.port = ParsePortNumber(values[1]).value_or(kDefaultWsjtxPort);
  settings.multicastGroup = values[2];
  // Passing the field itself as the default leaves `follow` true and `turnWithIt` false when their
  // keys are missing or unreadable.
  settings.follow = ReadSwitch(values[3], settings.follow);
  settings.turnWithIt = ReadSwitch(values[4], settings.turnWithIt);
  return settings;
}

ClusterSettings LoadClusterSettings() {
  const std::array<ProfileRead, 2> reads{{
      {kClusterAddressKey, "", kRoom},
      {kClusterLoginKey, "", kRoom},
  }};
  const std::vector<std::string> values =
      GetPrivateProfileStrings(kClusterSection, reads, kSettingsFileName);
  // Both cluster texts are taken as stored. An empty address means no cluster; an empty login
  // means none set.
  return {values[0], values[1]};
}

Result<void> SaveWsjtxSettings(const WsjtxSettings& settings) {
  const std::string port = std::to_string(settings.port);
  // Switches are written as "1" or "0", the only texts ReadSwitch accepts, so a save followed by a
  // load gives the same values back.
  return WriteProfileEntries(kWsjtxSection,
                             {{kWsjtxAddressKey, settings.address},
                              {kWsjtxPortKey, port},
                              {kWsjtxMulticastGroupKey, settings.multicastGroup},
                              {kWsjtxFollowKey, settings.follow ? kOn : kOff},
                              {kWsjtxTurnKey, settings.turnWithIt ? kOn : kOff}},
                             kSettingsFileName);
}

Result<void> SaveClusterSettings(const ClusterSettings& settings) {
  return WriteProfileEntries(
      kClusterSection, {{kClusterAddressKey, settings.address}, {kClusterLoginKey, settings.login}},
      kSettingsFileName);
}

}  // namespace bazvik
