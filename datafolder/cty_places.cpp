// SPDX-License-Identifier: MIT
// The default places of cty.dat.
#include "datafolder/cty_places.h"

#include <system_error>

#include "core/data_edition.h"
#include "core/os/program_folder.h"
#include "core/whole_file.h"
#include "cty/cty_file.h"
#include "datafolder/user_data_folder.h"

namespace bazvik {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDebianCtyDat = "/usr/share/hamradio-files/cty.dat";
constexpr std::string_view kEditionEntry = "=VER";  // an exact entry; the edition follows '='
// "VER" and the eight digits of yyyymmdd.
constexpr std::size_t kEditionLength = 11;          // VERyyyymmdd

// An edition counts only when one of these follows it, so "=VER" plus eight digits that go on into
// a longer entry is not taken.
bool EndsEntry(char c) {
  return c == ',' || c == ';' || c == '(' || c == '[' || c == '<' || c == '{' || c == '~' ||
         c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::optional<fs::path> ShippedDataFolder() {
  const fs::path folder = ProgramFolder();
  if (folder.empty()) return std::nullopt;
  // BAZVIK_DATA_FROM_BIN is joined to the program's folder, and lexically_normal folds any ".."
  // without looking at the disk.
  return (folder / BAZVIK_DATA_FROM_BIN).lexically_normal();
}

// The order is user, shipped, Debian, and it matters: NewestCtyFile keeps the earlier file on
// equal editions.
std::vector<fs::path> DefaultCtyFiles() {
  std::vector<fs::path> files;
  if (const std::optional<fs::path> folder = UserDataFolder()) {
    files.push_back(*folder / kCtyFileName);
  }
  if (const std::optional<fs::path> folder = ShippedDataFolder()) {
    files.push_back(*folder / kCtyFileName);
  }
  files.emplace_back(kDebianCtyDat);
  return files;
}

std::string CtyTextEdition(std::string_view text) {
  // Each "=VER" in the text is tried in turn until one is followed by a valid edition and an entry
  // end.
  for (std::size_t at = text.find(kEditionEntry); at != std::string_view::npos;
       at = text.find(kEditionEntry, at + 1)) {
    const std::string_view edition = text.substr(at + 1, kEditionLength);
    const std::size_t end = at + 1 + kEditionLength;
    if (IsDataEdition(edition) && end < text.size() && EndsEntry(text[end])) {
      return std::string(edition);
    }
  }
  return {};
}

fs::path NewestCtyFile(const std::vector<fs::path>& places) {
  fs::path newest;
  std::string newestEdition;
  for (const fs::path& file : places) {
    std::error_code status;
    // The error_code form lets a missing or unreadable path be skipped, not thrown on.
    if (!fs::is_regular_file(file, status)) continue;
    const Result<std::string> text = ReadFileBytes(file, kCtyFileMaxBytes);
    // A file that cannot be read gets an empty edition but still stays a candidate.
    const std::string edition = text ? CtyTextEdition(*text) : std::string();
    // The first existing file is taken whatever its edition; a later one replaces it only when
    // IsNewerEdition finds it newer.
    if (newest.empty() || IsNewerEdition(edition, newestEdition)) {
      newest = file;
      newestEdition = edition;
    }
  }
  return newest;
}

}  // namespace bazvik
