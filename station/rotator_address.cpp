// SPDX-License-Identifier: MIT
// The rotator address: its reading, and its keeping in the settings file.
#include "station/rotator_address.h"

#include <algorithm>

#include "core/ascii_text.h"
#include "core/home_location.h"
#include "core/host_port.h"
#include "core/private_profile.h"

namespace bazvik {

namespace {

constexpr int kIpv4Parts = 4;
constexpr unsigned kIpv4PartMax = 255;
constexpr std::size_t kIpv4PartMaxDigits = 3;
constexpr int kIpv6Groups = 8;
constexpr std::size_t kIpv6GroupMaxDigits = 4;
// Separates an IPv6 address from the interface zone that follows it, as in "fe80::1%eth0".
constexpr char kZoneSeparator = '%';

// Carries only the message. The rest of the Error is left at its defaults, unlike the map tool's
// errors, which set an exit status.
Error Refusal(std::string message) {
  return Error{std::move(message)};
}

bool IsHexDigit(char c) {
  return IsDigit(c) || (AsciiLower(c) >= 'a' && AsciiLower(c) <= 'f');
}

// Dotted decimal: four numbers from 0 to 255, without a sign or a leading zero.
bool IsIpv4Address(std::string_view text) {
  int parts = 0;
  while (true) {
    const std::size_t dot = text.find('.');
    const std::string_view part = text.substr(0, dot);
    if (part.empty() || part.size() > kIpv4PartMaxDigits || (part.size() > 1 && part[0] == '0'))
      return false;
    unsigned value = 0;
    for (const char c : part) {
      if (!IsDigit(c)) return false;
      value = value * 10 + static_cast<unsigned>(c - '0');
    }
    // Counting before the loop ends stops at a fifth part without reading the rest.
    if (value > kIpv4PartMax || ++parts > kIpv4Parts) return false;
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  return parts == kIpv4Parts;
}

// Groups of 1 to 4 hexadecimal digits joined by ':', eight in all or fewer with one "::" in their
// place; the last two may be written as an IPv4 address. `text` holds no zone.
bool IsIpv6Address(std::string_view text) {
  // "::" may appear only once. ":::" also fails, because a second "::" is found one place after
  // the first.
  const std::size_t gap = text.find("::");
  if (gap != std::string_view::npos && text.find("::", gap + 1) != std::string_view::npos)
    return false;
  // Counts the groups of `side` (a side of the gap, or the whole), or -1 when one is malformed.
  const auto countGroups = [](std::string_view side, bool last) {
    if (side.empty()) return 0;
    int groups = 0;
    while (true) {
      const std::size_t colon = side.find(':');
      const std::string_view group = side.substr(0, colon);
      if (colon == std::string_view::npos && last && group.find('.') != std::string_view::npos)
        return IsIpv4Address(group) ? groups + 2 : -1;
      if (group.empty() || group.size() > kIpv6GroupMaxDigits) return -1;
      for (const char c : group) {
        if (!IsHexDigit(c)) return -1;
      }
      ++groups;
      if (colon == std::string_view::npos) return groups;
      side.remove_prefix(colon + 1);
    }
  };
  if (gap == std::string_view::npos) return countGroups(text, true) == kIpv6Groups;
  const int before = countGroups(text.substr(0, gap), false);
  const int after = countGroups(text.substr(gap + 2), true);
  // "::" stands for at least one zero group, so both sides together must have fewer than eight.
  // "::" gives 0+0 and passes, while "1:2:3:4:5:6:7::8" gives 7+1 and fails. A stray single colon,
  // as in ":1::", leaves an empty group and gives -1.
  return before >= 0 && after >= 0 && before + after < kIpv6Groups;
}

// A zone names an interface: letters, digits, '-', '_' and '.'.
bool IsZone(std::string_view zone) {
  if (zone.empty()) return false;
  for (const char c : zone) {
    if (!IsLetter(c) && !IsDigit(c) && c != '-' && c != '_' && c != '.') return false;
  }
  return true;
}

// Each dot-separated label must be 1 to kHostLabelMaxLength letters, digits or '-', and may not
// begin or end with '-'. A trailing dot or "a..b" leaves an empty label and is refused.
bool IsHostName(std::string_view name) {
  if (name.size() > kHostNameMaxLength) return false;
  while (true) {
    const std::size_t dot = name.find('.');
    const std::string_view label = name.substr(0, dot);
    if (label.empty() || label.size() > kHostLabelMaxLength || label.front() == '-' ||
        label.back() == '-') {
      return false;
    }
    for (const char c : label) {
      if (!IsLetter(c) && !IsDigit(c) && c != '-') return false;
    }
    if (dot == std::string_view::npos) return true;
    name.remove_prefix(dot + 1);
  }
}

bool HoldsNonAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) > 0x7f) return true;
  }
  return false;
}

bool IsAllDigitsAndDots(std::string_view text) {
  for (const char c : text) {
    if (!IsDigit(c) && c != '.') return false;
  }
  return true;
}

}  // namespace

Result<RotatorAddress> ParseRotatorAddress(std::string_view text) {
  text = TrimBlanks(text);
  if (text.empty()) return Refusal("it is empty; " + std::string(kRotatorAddressFormHint));
  if (text.size() > kRotatorAddressMaxLength) {
    return Refusal("it is longer than " + std::to_string(kRotatorAddressMaxLength) + " characters");
  }
  const std::optional<HostPort> split = SplitHostPort(text, PortRule::kOptional);
  if (!split) {
    // When splitting fails, a run of digits after the last colon that is not a valid port gets a
    // precise reason: "host:70000" is refused because of the port. Anything else, such as
    // "host:abc", gets the general form hint.
    const std::size_t colon = text.rfind(':');
    const std::string_view port = colon == std::string_view::npos ? "" : text.substr(colon + 1);
    if (!port.empty() && IsDigit(port.front()) && !ParsePortNumber(port) &&
        std::all_of(port.begin(), port.end(), IsDigit)) {
      return Refusal("the port " + std::string(port) + " is not a number from 1 to 65535");
    }
    return Refusal(std::string(kRotatorAddressFormHint));
  }
  const std::string_view host = split->host;
  // This is checked before the address forms, so a name written in non-ASCII characters gets
  // advice about the xn-- form rather than a generic refusal.
  if (HoldsNonAscii(host)) {
    return Refusal(
        "the host holds characters beyond ASCII; write an internationalised name in "
        "its ASCII form, which begins with xn--");
  }
  // Any colon in the host marks an IPv6 address. The part after '%' is checked separately as a
  // zone, so "fe80::1%" with an empty zone is refused.
  if (host.find(':') != std::string_view::npos) {
    const std::size_t zone = host.find(kZoneSeparator);
    if (!IsIpv6Address(host.substr(0, zone)) ||
        (zone != std::string_view::npos && !IsZone(host.substr(zone + 1)))) {
      return Refusal("[" + std::string(host) + "] is not an IPv6 address");
    }
  } else if (IsAllDigitsAndDots(host)) {
    if (!IsIpv4Address(host)) return Refusal(std::string(host) + " is not an IPv4 address");
  } else if (!IsHostName(host)) {
    return Refusal("the host is neither a name (letters, digits, '-' and '.', at most " +
                   std::to_string(kHostLabelMaxLength) + " between dots) nor an IP address");
  }
  // With no port given, the rotctld default port is used.
  return RotatorAddress{std::string(host), split->port.value_or(kDefaultRotctldPort)};
}

// Both a missing entry and an entry stored empty give the default address.
std::string LoadRotatorAddress() {
  std::string stored =
      GetPrivateProfileString(kRotatorSection, kRotatorAddressKey, kDefaultRotatorAddress,
                              kRotatorAddressMaxLength + 1, kSettingsFileName);
  return stored.empty() ? std::string(kDefaultRotatorAddress) : stored;
}

// Passing "" as the default makes a missing entry and a blank one alike give nullopt. Otherwise
// the stored text is returned as read, without trimming.
std::optional<std::string> SavedRotatorAddress() {
  std::string stored = GetPrivateProfileString(kRotatorSection, kRotatorAddressKey, "",
                                               kRotatorAddressMaxLength + 1, kSettingsFileName);
  if (TrimBlanks(stored).empty()) return std::nullopt;
  return stored;
}

Result<void> SaveRotatorAddress(std::string_view address) {
  // Blanks are trimmed before writing, so the stored value matches what ParseRotatorAddress reads
  // after its own trim.
  return WriteProfileEntry(kRotatorSection, kRotatorAddressKey, TrimBlanks(address),
                           kSettingsFileName);
}

}  // namespace bazvik
