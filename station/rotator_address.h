// SPDX-License-Identifier: MIT
// Where the rotator daemon listens: "host:port" as the user writes it, kept in the settings file
// beside the home location. bazvik-cli turn and the window's Turn Antenna command read it; the
// window's rotator address dialog changes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bazvik {

// The settings file's section and key (in BAZVIK.INI, as the home location).
inline constexpr std::string_view kRotatorSection = "Rotator";
inline constexpr std::string_view kRotatorAddressKey = "Address";

// rotctld's own default: its TCP port 4533 on this machine.
inline constexpr std::string_view kDefaultRotatorAddress = "localhost:4533";
inline constexpr std::uint16_t kDefaultRotctldPort = 4533;

// Longest address text that is read from the settings file or accepted.
inline constexpr std::size_t kRotatorAddressMaxLength = 255;

// What an address looks like, for messages that refuse one.
inline constexpr std::string_view kRotatorAddressFormHint =
    "an address is HOST:PORT, such as localhost:4533, 192.168.1.20:4533 or [::1]:4533";

struct RotatorAddress {
  std::string host;  // a name or an address, without the brackets of an IPv6 address
  std::uint16_t port = kDefaultRotctldPort;
};

// Reads "host:port", "[ipv6]:port", or a host alone (port 4533). Blanks around the text are
// ignored. Nothing when the host is empty or holds blanks or control characters, when an IPv6
// address lacks its brackets, or when the port is not a number from 1 to 65535.
std::optional<RotatorAddress> ParseRotatorAddress(std::string_view text);

// The address in the settings file, or localhost:4533 when there is none (or it is empty). The
// text comes as stored; ParseRotatorAddress judges it.
std::string LoadRotatorAddress();

// The address saved in the settings file; nothing when none is saved (or it is empty). The map
// window follows the rotator's heading only while one is saved.
std::optional<std::string> SavedRotatorAddress();

// Stores the address text in the settings file. False when it could not be written.
bool SaveRotatorAddress(std::string_view address);

}  // namespace bazvik
