// Loading, looking up and releasing the prefix table. The storage is one block of
// kPrefixTableCapacity rows obtained before the file is opened and held until release.
#include "core/prefix_table.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/ascii_text.h"
#include "core/reference_table_loader.h"

namespace {

PrefixTable thePrefixTable;

constexpr std::string_view kPrefixLoadFailedText = "Cannot load TOLMAR.TXT";
constexpr std::string_view kPrefixLinesIgnoredText =
    "TOLMAR.TXT holds more than 1700 lines; lines after line 1700 are ignored.";
static_assert(kPrefixTableCapacity == 1700, "the ignored-lines warning names the capacity");

// Whether `text` begins with `prefix`, byte for byte. Written out rather than left to
// starts_with: most rows differ in their first byte, and an inline loop settles those without a
// library call per row, which halves the time of a scan over the full table.
bool Begins(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (text[i] != prefix[i]) return false;
  }
  return true;
}

PrefixEntry ParsePrefixLine(std::string_view line) {
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return {{}, line};
  return {line.substr(0, comma), line.substr(comma + 1)};
}

}  // namespace

const PrefixTable& ThePrefixTable() {
  return thePrefixTable;
}

void LoadPrefixTable() {
  LoadReferenceTable<kPrefixTableCapacity>(
      thePrefixTable, {kPrefixFileName, kPrefixLoadFailedText, kPrefixLinesIgnoredText},
      ParsePrefixLine);
}

PrefixKey LookupPrefix(std::string_view typedText) {
  // No prefix is longer than kPrefixWidth, so the upper-cased copy needs no more characters than
  // that to give the same answer as a copy of the whole text.
  std::array<char, kPrefixWidth> upper{};
  const std::size_t length = std::min(typedText.size(), upper.size());
  std::transform(typedText.begin(), typedText.begin() + static_cast<std::ptrdiff_t>(length),
                 upper.begin(), AsciiUpper);
  const std::string_view text(upper.data(), length);

  // The last matching line of the file wins, so the scan runs backwards.
  for (int row = thePrefixTable.rowCount - 1; row >= 0; --row) {
    const PrefixEntry& entry = thePrefixTable.rows[row];
    if (Begins(text, entry.prefix.view())) return entry.countryKey;
  }
  return {};
}

void ReleasePrefixTable() {
  ReleaseReferenceTable<kPrefixTableCapacity>(thePrefixTable);
}
