// SPDX-License-Identifier: MIT
// Byte-level text helpers that several readers share: the settings-file service, the prefix
// table's upper-casing and the country-file import. ASCII only: bytes above 127 are left as they
// are, since every text of Bazvik is single-byte and unconverted.
#pragma once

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

// The letters a to z as A to Z; every other byte unchanged.
inline char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace bazvik
