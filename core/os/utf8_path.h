// SPDX-License-Identifier: MIT
// Paths from and to UTF-8 text. Inside the program a path given as text is UTF-8; on Windows the
// standard library would read a narrow string in the code page of its C locale, byte for byte,
// so text becomes a path, and a path text, through these. On POSIX both are the bytes as they are.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bazvik {

inline std::filesystem::path Utf8Path(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string PathUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The same with '/' between the names on every system.
inline std::string GenericPathUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace bazvik
