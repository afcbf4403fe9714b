// SPDX-License-Identifier: MIT
// What a message decoded by WSJT-X tells: whether it calls CQ, the station that sent it and the
// locator it gave ("CQ VP8LP GD18", "CQ DX JA1XYZ PM95", "W1AW VP8LP GD18"), and the decode's time
// as shown. The Spots window lists CQ decodes by these; the annotation of a decode places the DX
// station by that locator rather than by its country's centre.
#pragma once

#include <cstdint>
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

// True when the message calls CQ: its first word is CQ, as WSJT-X writes it ("CQ VP8LP GD18",
// "CQ DX JA1XYZ PM95"); not for QRZ, answers and free text.
bool CallsCq(std::string_view message);

// A decode's time, milliseconds since midnight UTC, as "HH:MM:SS" ("12:34:15"); the hours run
// on from 00 again past a day's end.
std::string DecodeTimeText(std::uint32_t msSinceMidnight);

}  // namespace bazvik
