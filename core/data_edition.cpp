// SPDX-License-Identifier: MIT
// Reading and comparing the editions of reference-file sets.
#include "core/data_edition.h"

#include <algorithm>
#include <array>

#include "core/ascii_text.h"
#include "core/os/system_file.h"

namespace bazvik {

namespace {

constexpr std::string_view kEditionMark = "VER";
constexpr std::size_t kEditionDigits = 8;  // yyyymmdd
// More than any edition line with its blanks; a longer first line holds no edition.
constexpr std::size_t kLongestEditionLine = 64;

}  // namespace

bool IsDataEdition(std::string_view text) {
  if (text.size() != kEditionMark.size() + kEditionDigits || !text.starts_with(kEditionMark)) {
    return false;
  }
  const std::string_view digits = text.substr(kEditionMark.size());
  return std::all_of(digits.begin(), digits.end(), IsDigit);
}

std::string ReadDataEdition(const std::filesystem::path& folder) {
  SystemErrorCode error = 0;
  SystemFile file = SystemFile::OpenForReading(folder / kEditionFileName, error);
  if (!file.is_open()) return {};
  std::array<char, kLongestEditionLine + 1> buffer{};
  std::size_t filled = 0;
  while (filled < buffer.size()) {
    const std::int64_t got = file.Read(buffer.data() + filled, buffer.size() - filled);
    if (got <= 0) break;
    filled += static_cast<std::size_t>(got);
  }
  std::string_view text(buffer.data(), filled);
  text = TrimBlanks(text.substr(0, text.find_first_of("\r\n")));
  return IsDataEdition(text) ? std::string(text) : std::string();
}

bool IsNewerEdition(std::string_view candidate, std::string_view installed) {
  if (!IsDataEdition(candidate)) return false;
  if (!IsDataEdition(installed)) return true;
  // Same length and mark: the dates compare as their digits do.
  return candidate > installed;
}

std::string EditionFileText(std::string_view edition) {
  return std::string(edition) + "\r\n";
}

}  // namespace bazvik
