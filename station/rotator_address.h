// SPDX-License-Identifier: MIT
// Where the rotator daemon listens: "host:port" as the user writes it, kept in the settings file
// beside the home location. bazvik-cli turn and the window's Turn Antenna command read it; the
// window's rotator address dialog changes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"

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

// A host name (RFC 1123): labels of 1 to 63 letters, digits and '-', neither first nor last a
// '-', joined by '.', at most 253 characters in all. An internationalised name is taken in its
// ASCII form (xn--...), which the window makes of what was typed.
inline constexpr std::size_t kHostNameMaxLength = 253;
inline constexpr std::size_t kHostLabelMaxLength = 63;

// Reads "host:port", "[ipv6]:port", or a host alone (port 4533). Blanks around the text are
// ignored. The host is a host name as above, an IPv4 address in dotted decimal, or an IPv6
// address in brackets (with a zone after '%', such as [fe80::1%eth0]). Refused, with the reason
// in words: an empty or overlong text, one that is not of those forms (the error's message is
// then kRotatorAddressFormHint), a port that is not a number from 1 to 65535, and a host that is
// no name or address, such as one with characters beyond ASCII.
Result<RotatorAddress> ParseRotatorAddress(std::string_view text);

// The address in the settings file, or localhost:4533 when there is none (or it is empty). The
// text comes as stored; ParseRotatorAddress judges it.
std::string LoadRotatorAddress();

// The address saved in the settings file; nothing when none is saved (or it is empty). The map
// window follows the rotator's heading only while one is saved.
std::optional<std::string> SavedRotatorAddress();

// Stores the address text in the settings file, or says why it could not be written.
Result<void> SaveRotatorAddress(std::string_view address);

}  // namespace bazvik
