// SPDX-License-Identifier: MIT
// Words of the message, at most a handful, checked by the shapes of the standard messages; the
// time by whole seconds.
#include "live/decoded_message.h"

#include <array>
#include <cstddef>

#include "core/ascii_text.h"
#include "core/maidenhead_locator.h"

namespace bazvik {

namespace {

// Words looked at: CQ, a modifier, the call and the locator, and one more to tell a standard
// message from free text.
constexpr std::size_t kWordsRead = 5;
constexpr std::size_t kLongestModifier = 4;  // letters of a directed CQ: DX, POTA, TEST, ...
constexpr std::size_t kNumberModifier = 3;   // digits of a directed CQ: 290 (a frequency)
constexpr std::size_t kGridLength = 4;       // standard messages carry four-character locators
constexpr std::string_view kSignOff = "RR73";
constexpr std::string_view kCqWord = "CQ";
constexpr std::uint32_t kMsPerSecond = 1000;
constexpr std::uint32_t kSecondsPerMinute = 60;
constexpr std::uint32_t kMinutesPerHour = 60;
constexpr std::uint32_t kHoursPerDay = 24;

bool IsModifier(std::string_view word) {
  if (word.empty()) return false;
  bool letters = word.size() <= kLongestModifier;
  bool digits = word.size() == kNumberModifier;
  for (const char c : word) {
    letters = letters && IsLetter(c);
    digits = digits && IsDigit(c);
  }
  return letters || digits;
}

// `value` (0 to 99) as two digits.
void AppendTwoDigits(std::string& text, std::uint32_t value) {
  text += static_cast<char>('0' + value / 10);
  text += static_cast<char>('0' + value % 10);
}

// A hashed call is shown in brackets, "<PJ4/K1ABC>": the call is what they hold.
std::string_view Unbracketed(std::string_view word) {
  if (word.size() >= 2 && word.front() == '<' && word.back() == '>') {
    return word.substr(1, word.size() - 2);
  }
  return word;
}

}  // namespace

std::optional<DecodedSender> SenderOfDecodedMessage(std::string_view message) {
  std::array<std::string_view, kWordsRead> words{};
  std::size_t count = 0;
  std::size_t at = 0;
  while (count < kWordsRead) {
    at = message.find_first_not_of(' ', at);
    if (at == std::string_view::npos) break;
    std::size_t end = message.find(' ', at);
    if (end == std::string_view::npos) end = message.size();
    words[count++] = message.substr(at, end - at);
    at = end;
  }
  if (count < 2) return std::nullopt;

  std::size_t sender = 1;  // TO FROM ...: the second word
  if (words[0] == "CQ" || words[0] == "QRZ") {
    // "CQ DX JA1XYZ": DX is no call, JA1XYZ is; "CQ VP8LP GD18": VP8LP is the call.
    if (count >= 3 && IsModifier(words[1]) && IsPlausibleCall(Unbracketed(words[2]))) sender = 2;
  }
  const std::string_view call = Unbracketed(words[sender]);
  if (!IsPlausibleCall(call)) return std::nullopt;
  DecodedSender found;
  found.call = UpperCased(call);
  if (sender + 1 < count) {
    const std::string_view next = words[sender + 1];
    if (next.size() == kGridLength && next != kSignOff && IsLocator(next)) {
      found.locator = UpperCased(next);
    }
  }
  return found;
}

bool CallsCq(std::string_view message) {
  const std::size_t begin = message.find_first_not_of(' ');
  if (begin == std::string_view::npos) return false;
  message.remove_prefix(begin);
  return message.substr(0, message.find(' ')) == kCqWord;
}

std::string DecodeTimeText(std::uint32_t msSinceMidnight) {
  const std::uint32_t seconds = msSinceMidnight / kMsPerSecond;
  const std::uint32_t minutes = seconds / kSecondsPerMinute;
  std::string text;
  AppendTwoDigits(text, minutes / kMinutesPerHour % kHoursPerDay);
  text += ':';
  AppendTwoDigits(text, minutes % kMinutesPerHour);
  text += ':';
  AppendTwoDigits(text, seconds % kSecondsPerMinute);
  return text;
}

}  // namespace bazvik
