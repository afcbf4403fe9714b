// SPDX-License-Identifier: MIT
// Byte-level text helpers that every library and front end shares: character classes, trimming,
// upper-casing, comparison regardless of case, and whether a text is a plausible callsign. ASCII
// only: bytes above 127 are left as they are, since every text of Bazvik is single-byte and
// unconverted.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bazvik {

// A blank between names and values: space or tab.
inline bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// `text` without the blanks at either end.
inline std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The digits 0 to 9; no other byte, whatever the locale says.
inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The capital letters A to Z, of which callsigns are made (after upper-casing).
inline bool IsCapitalLetter(char c) {
  return c >= 'A' && c <= 'Z';
}

// The small letters a to z.
inline bool IsSmallLetter(char c) {
  return c >= 'a' && c <= 'z';
}

// The letters A to Z and a to z; no other byte, whatever the locale says.
inline bool IsLetter(char c) {
  return IsCapitalLetter(c) || IsSmallLetter(c);
}

// The letters a to z as A to Z; every other byte unchanged.
inline char AsciiUpper(char c) {
  return IsSmallLetter(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

// The letters A to Z as a to z; every other byte unchanged.
inline char AsciiLower(char c) {
  return IsCapitalLetter(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

// A copy of `text` with its letters a to z as A to Z.
inline std::string UpperCased(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = AsciiUpper(c);
  return upper;
}

// True when `a` and `b` hold the same bytes but for the case of letters A to Z.
inline bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

// True when `text` begins (ends) with `part`, regardless of the case of letters A to Z.
inline bool StartsWithNoCase(std::string_view text, std::string_view part) {
  return text.size() >= part.size() && EqualNoCase(text.substr(0, part.size()), part);
}
inline bool EndsWithNoCase(std::string_view text, std::string_view part) {
  return text.size() >= part.size() && EqualNoCase(text.substr(text.size() - part.size()), part);
}

// Bytes of the shortest and the longest text taken for a callsign. The longest calls on the air,
// a prefix and a suffix round a home call ("VP2E/W1ABC/P", "OH2/DL1ABC/MM"), stay well below.
inline constexpr std::size_t kCallMinLength = 3;
inline constexpr std::size_t kCallMaxLength = 20;

// True when `text` may be a callsign: kCallMinLength to kCallMaxLength letters (of either case),
// digits and '/', with at least one letter and one digit, such as W1AW, vp8lp, 4U1UN or
// PJ4/K1ABC. No blank, no other character, nothing longer: a text that fails is never looked up,
// placed or turned to.
inline bool IsPlausibleCall(std::string_view text) {
  if (text.size() < kCallMinLength || text.size() > kCallMaxLength) return false;
  bool letter = false;
  bool digit = false;
  for (const char c : text) {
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

}  // namespace bazvik
