// SPDX-License-Identifier: MIT
// Loading, looking up and releasing the country table. The storage is one block of
// kCountryTableCapacity rows and the index's slots, obtained before the file is opened and held
// until release.
#include "core/country_table.h"

#include <memory>
#include <optional>

#include "core/reference_table_loader.h"

namespace bazvik {

namespace {

CountryTable theCountryTable;

constexpr std::string_view kCountryLoadFailedText = "Cannot load WINCTY.TXT";
constexpr std::string_view kCountryLinesIgnoredText =
    "WINCTY.TXT holds more than 350 lines; lines after line 350 are ignored.";
static_assert(kCountryTableCapacity == 350, "the ignored-lines warning names the capacity");

// Cuts the text before the first comma off the front of `rest`, with the comma. Without a comma
// the field is empty and `rest` stays whole, so it all goes to the last field.
std::string_view TakeField(std::string_view& rest) {
  const std::size_t comma = rest.find(',');
  if (comma == std::string_view::npos) return {};
  const std::string_view field = rest.substr(0, comma);
  rest.remove_prefix(comma + 1);
  return field;
}

CountryEntry ParseCountryLine(std::string_view line) {
  CountryEntry entry;
  entry.countryKey = TakeField(line);
  entry.cqZone = TakeField(line);
  entry.countryName = TakeField(line);
  entry.latitudeText = TakeField(line);
  entry.longitudeText = line;
  return entry;
}

// Of rows with equal keys the first wins, as in a scan from the start of the file.
void IndexCountryRow(RowIndex& index, const CountryEntry& entry, std::int32_t row) {
  index.Insert(entry.countryKey.view(), row, RowIndex::Duplicates::kFirstWins);
}

}  // namespace

const CountryTable& TheCountryTable() {
  return theCountryTable;
}

namespace {

Result<TableLoad> LoadCountryTableFrom(const std::filesystem::path& folder,
                                       std::optional<std::string_view> fileBytes) {
  return LoadReferenceTable<kCountryTableCapacity, kCountryIndexSlots>(
      theCountryTable, {kCountryFileName, kCountryLoadFailedText, kCountryLinesIgnoredText}, folder,
      fileBytes, ParseCountryLine, IndexCountryRow);
}

}  // namespace

Result<TableLoad> LoadCountryTable(const std::filesystem::path& folder) {
  return LoadCountryTableFrom(folder, std::nullopt);
}

Result<TableLoad> LoadCountryTableFromBytes(std::string_view fileBytes) {
  return LoadCountryTableFrom({}, fileBytes);
}

CountryInfo LookupCountry(std::string_view countryKey) {
  return CountryInfoOfRow(FindCountryRow(countryKey));
}

std::int32_t FindCountryRow(std::string_view countryKey) {
  return theCountryTable.index.Find(countryKey);
}

CountryInfo CountryInfoOfRow(std::int32_t row) {
  if (row < 0 || row >= theCountryTable.rowCount) return {};
  const CountryEntry& entry = theCountryTable.rows[row];
  return {entry.countryName, entry.cqZone, entry.latitudeText, entry.longitudeText};
}

void ReleaseCountryTable() {
  ReleaseReferenceTable<kCountryTableCapacity>(theCountryTable);
}

}  // namespace bazvik
