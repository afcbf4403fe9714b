// SPDX-License-Identifier: MIT
// The country table: country key to CQ zone, name and position texts, read once from WINCTY.TXT
// in the current folder at start-up. The prefix query looks keys up in it; the main window
// releases it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "core/bounded_text.h"
#include "core/row_index.h"
#include "core/table_load.h"

namespace bazvik {

inline constexpr int kCountryTableCapacity = 350;       // rows
inline constexpr std::size_t kCountryKeyWidth = 8;      // characters of CountryEntry::countryKey
inline constexpr std::size_t kCqZoneWidth = 3;          // characters of CountryEntry::cqZone
inline constexpr std::size_t kCountryNameWidth = 30;    // characters of CountryEntry::countryName
inline constexpr std::size_t kCoordinateTextWidth = 8;  // characters of each coordinate text
inline constexpr std::string_view kCountryFileName = "WINCTY.TXT";
// Slots of the country table's index: a power of two above twice the capacity.
inline constexpr std::size_t kCountryIndexSlots = 1024;

using CountryName = BoundedText<kCountryNameWidth>;
using CqZone = BoundedText<kCqZoneWidth>;
using CoordinateText = BoundedText<kCoordinateTextWidth>;

struct CountryEntry {
  BoundedText<kCountryKeyWidth> countryKey;
  CqZone cqZone;
  CountryName countryName;
  CoordinateText latitudeText;   // decimal degrees, positive north, unchecked
  CoordinateText longitudeText;  // decimal degrees, positive WEST, unchecked
};

struct CountryTable {
  CountryEntry* rows = nullptr;  // kCountryTableCapacity rows while loaded; rows[0] is line 1
  std::int16_t rowCount = 0;     // rows filled, 0..kCountryTableCapacity
  // Each country key to the first row that has it; in the same storage as the rows.
  RowIndex index;
};

// What LookupCountry gives: all four empty when no row has the key.
struct CountryInfo {
  CountryName countryName;
  CqZone cqZone;
  CoordinateText latitudeText;
  CoordinateText longitudeText;
};

// The single instance, read-only to everyone but the functions below.
const CountryTable& TheCountryTable();

// Obtains the storage and reads WINCTY.TXT from `folder` (by bare name from the current folder, the
// window program's way, when empty). A failure of the open, a read or the close is the Error
// "Cannot load WINCTY.TXT" (status kExitLoadFailed; the rows read before it stay); lines beyond the
// capacity are ignored, the first 350 rows kept, with the load's warning saying so. When the
// storage cannot be had, the reporter's fatal stop follows; should it return, the file is not
// read, the table stays empty and the Error has the status kOutOfMemoryRuntimeError. ShowTableLoad
// tells the user. The first of the program's own start-up steps; loading again
// first gives the rows held back.
Result<TableLoad> LoadCountryTable(const std::filesystem::path& folder = {});

// LoadCountryTable with `fileBytes` standing for the content of WINCTY.TXT: the same storage, rows,
// index and outcome, without the file (and without its read failures). For tests and fuzzing in
// memory.
Result<TableLoad> LoadCountryTableFromBytes(std::string_view fileBytes);

// The first row (in file order) whose key equals `countryKey` exactly: same length, same bytes.
// All four texts are empty when no row has the key or the table holds no rows.
CountryInfo LookupCountry(std::string_view countryKey);

// The number of the row that LookupCountry answers from (rows[0] is line 1), -1 when none; and
// that row's four texts (all empty for -1). LookupCountry(key) is
// CountryInfoOfRow(FindCountryRow(key)).
std::int32_t FindCountryRow(std::string_view countryKey);
CountryInfo CountryInfoOfRow(std::int32_t row);

// Gives the storage back; no lookup may follow.
void ReleaseCountryTable();

}  // namespace bazvik
