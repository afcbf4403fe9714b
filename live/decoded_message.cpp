// SPDX-License-Identifier: MIT
// Words of the message, at most a handful, checked by the shapes of the standard messages.
#include "live/decoded_message.h"

#include <array>
#include <cstddef>

#include "core/maidenhead_locator.h"

namespace bazvik {

namespace {

// Words looked at: CQ, a modifier, the call and the locator, and one more to tell a standard
// message from free text.
constexpr std::size_t kWordsRead = 5;
constexpr std::size_t kLongestCall = 20;
constexpr std::size_t kLongestModifier = 4;  // letters of a directed CQ: DX, POTA, TEST, ...
constexpr std::size_t kNumberModifier = 3;   // digits of a directed CQ: 290 (a frequency)
constexpr std::size_t kGridLength = 4;       // standard messages carry four-character locators
constexpr std::string_view kSignOff = "RR73";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsCall(std::string_view word) {
  if (word.size() < 3 || word.size() > kLongestCall) return false;
  bool letter = false;
  bool digit = false;
  for (const char c : word) {
    if (IsLetter(c)) {
      letter = true;
    } else if (IsDigit(c)) {
      digit = true;
    } else if (c != '/') {
      return false;
    }
  }
  return letter && digit;
}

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

// A hashed call is shown in brackets, "<PJ4/K1ABC>": the call is what they hold.
std::string_view Unbracketed(std::string_view word) {
  if (word.size() >= 2 && word.front() == '<' && word.back() == '>') {
    return word.substr(1, word.size() - 2);
  }
  return word;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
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
    if (count >= 3 && IsModifier(words[1]) && IsCall(Unbracketed(words[2]))) sender = 2;
  }
  const std::string_view call = Unbracketed(words[sender]);
  if (!IsCall(call)) return std::nullopt;
  DecodedSender found;
  found.call = Upper(call);
  if (sender + 1 < count) {
    const std::string_view next = words[sender + 1];
    if (next.size() == kGridLength && next != kSignOff && IsLocator(next)) {
      found.locator = Upper(next);
    }
  }
  return found;
}

}  // namespace bazvik
