// SPDX-License-Identifier: MIT
// The station that sent a message decoded by WSJT-X, and the locator it gave, read from the
// message text: "CQ VP8LP GD18", "CQ DX JA1XYZ PM95", "W1AW VP8LP GD18". The annotation of a
// decode places the DX station by that locator rather than by its country's centre.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bazvik {

struct DecodedSender {
  std::string call;     // upper-cased, without the brackets of a hashed call
  std::string locator;  // four characters, or empty when the message carries none
};

// The sender of a standard message: after CQ (or QRZ) and an optional word of one to four
// letters or three digits (DX, POTA, NA, 290), the next word; in a message to a station, the
// second word. The word after the sender is its locator when it is a four-character locator
// other than RR73 (which is a sign-off). Nothing for free text and other messages that name no
// sender by these rules.
std::optional<DecodedSender> SenderOfDecodedMessage(std::string_view message);

}  // namespace bazvik
