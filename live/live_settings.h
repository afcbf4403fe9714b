// SPDX-License-Identifier: MIT
// Where the live targets come from, kept in the settings file beside the home location: the UDP
// address, port and multicast group WSJT-X is listened to on, whether the map follows it and the
// antenna turns with it, and the DX cluster's address and login call. The spots window reads
// and changes them; nothing here opens a socket.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.h"

namespace bazvik {

// The settings file's sections and keys (in BAZVIK.INI, as the home location).
inline constexpr std::string_view kWsjtxSection = "WSJT-X";
inline constexpr std::string_view kWsjtxAddressKey = "Address";
inline constexpr std::string_view kWsjtxPortKey = "Port";
inline constexpr std::string_view kWsjtxMulticastGroupKey = "MulticastGroup";
inline constexpr std::string_view kWsjtxFollowKey = "Follow";
inline constexpr std::string_view kWsjtxTurnKey = "TurnWithIt";
inline constexpr std::string_view kClusterSection = "Cluster";
inline constexpr std::string_view kClusterAddressKey = "Address";
inline constexpr std::string_view kClusterLoginKey = "Login";

// WSJT-X's own defaults for its reporting address.
inline constexpr std::string_view kDefaultWsjtxAddress = "127.0.0.1";
inline constexpr std::uint16_t kDefaultWsjtxPort = 2237;

// Longest value read from the settings file: a host name, an address or a login call.
inline constexpr std::size_t kLiveSettingMaxLength = 255;

struct WsjtxSettings {
  // The address listened on: an address of this machine. With a multicast group, the group is
  // joined on the network interface that holds this address.
  std::string address{kDefaultWsjtxAddress};
  std::uint16_t port = kDefaultWsjtxPort;  // 1 to 65535
  std::string multicastGroup;              // empty: plain unicast on `address`
  bool follow = true;                      // the map's target follows WSJT-X's DX call and grid
  bool turnWithIt = false;                 // the antenna turns with it too
};

struct ClusterSettings {
  std::string address;  // HOST:PORT as ParseClusterAddress reads it; empty: no cluster
  std::string login;    // the login call; empty: none set
};

// The settings stored, each value that is missing or unreadable replaced by its default: a port
// must be a number from 1 to 65535, a switch "1" or "0". Texts come as stored (blanks around
// them dropped); whoever uses them judges them. Never fails, creates no file.
WsjtxSettings LoadWsjtxSettings();
ClusterSettings LoadClusterSettings();

// Stores every value of the section in one replacement of the settings file. Fails, the file
// then being as it was, when it could not be written or a text holds a line break.
Result<void> SaveWsjtxSettings(const WsjtxSettings& settings);
Result<void> SaveClusterSettings(const ClusterSettings& settings);

}  // namespace bazvik
