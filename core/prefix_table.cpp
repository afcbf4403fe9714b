// SPDX-License-Identifier: MIT
// Loading, looking up and releasing the prefix table. The storage is one block of
// kPrefixTableCapacity rows and the index's slots, obtained before the file is opened and held
// until release.
#include "core/prefix_table.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/ascii_text.h"
#include "core/reference_table_loader.h"

namespace bazvik {

namespace {

PrefixTable thePrefixTable;

constexpr std::string_view kPrefixLoadFailedText = "Cannot load TOLMAR.TXT";
constexpr std::string_view kPrefixLinesIgnoredText =
    "TOLMAR.TXT holds more than 1700 lines; lines after line 1700 are ignored.";
static_assert(kPrefixTableCapacity == 1700, "the ignored-lines warning names the capacity");

PrefixEntry ParsePrefixLine(std::string_view line) {
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return {{}, line};
  return {line.substr(0, comma), line.substr(comma + 1)};
}

// A prefix holding a small letter never begins an upper-cased text, so it is left out; of equal
// prefixes the later row wins, as in a scan from the end of the file.
void IndexPrefixRow(RowIndex& index, const PrefixEntry& entry, std::int32_t row) {
  const std::string_view prefix = entry.prefix.view();
  if (std::any_of(prefix.begin(), prefix.end(), [](char c) { return AsciiUpper(c) != c; })) return;
  index.Insert(prefix, row, RowIndex::Duplicates::kLastWins);
}

}  // namespace

const PrefixTable& ThePrefixTable() {
  return thePrefixTable;
}

namespace {

Result<TableLoad> LoadPrefixTableFrom(const std::filesystem::path& folder,
                                      std::optional<std::string_view> fileBytes) {
  return LoadReferenceTable<kPrefixTableCapacity, kPrefixIndexSlots>(
      thePrefixTable, {kPrefixFileName, kPrefixLoadFailedText, kPrefixLinesIgnoredText}, folder,
      fileBytes, ParsePrefixLine, IndexPrefixRow);
}

}  // namespace

Result<TableLoad> LoadPrefixTable(const std::filesystem::path& folder) {
  return LoadPrefixTableFrom(folder, std::nullopt);
}

Result<TableLoad> LoadPrefixTableFromBytes(std::string_view fileBytes) {
  return LoadPrefixTableFrom({}, fileBytes);
}

std::int32_t MatchingPrefixRow(std::string_view typedText) {
  // No prefix is longer than kPrefixWidth, so the upper-cased copy needs no more characters than
  // that to give the same answer as a copy of the whole text.
  std::array<char, kPrefixWidth> upper{};
  const std::size_t length = std::min(typedText.size(), upper.size());
  std::transform(typedText.begin(), typedText.begin() + static_cast<std::ptrdiff_t>(length),
                 upper.begin(), AsciiUpper);
  // The last matching line of the file wins: of the rows whose prefix is the text's first
  // `used` characters, for every length the text has, the highest row number. The index stops
  // at the first length that no longer prefix begins with.
  return thePrefixTable.index.HighestRowOfBeginnings(std::string_view(upper.data(), length));
}

PrefixKey LookupPrefix(std::string_view typedText) {
  const std::int32_t found = MatchingPrefixRow(typedText);
  if (found < 0) return {};
  return thePrefixTable.rows[found].countryKey;
}

void ReleasePrefixTable() {
  ReleaseReferenceTable<kPrefixTableCapacity>(thePrefixTable);
}

}  // namespace bazvik
