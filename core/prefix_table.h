// SPDX-License-Identifier: MIT
// The prefix table: callsign beginnings to country keys, read once from TOLMAR.TXT in the
// current folder at start-up. The prefix query looks typed texts up in it; the main window
// releases it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "core/bounded_text.h"
#include "core/row_index.h"
#include "core/table_load.h"

namespace bazvik {

inline constexpr int kPrefixTableCapacity = 1700;   // rows
inline constexpr std::size_t kPrefixWidth = 10;     // characters of PrefixEntry::prefix
inline constexpr std::size_t kPrefixKeyWidth = 10;  // characters of PrefixEntry::countryKey
inline constexpr std::string_view kPrefixFileName = "TOLMAR.TXT";
// Slots of the prefix table's index: a power of two above twice the capacity, so that probes stay
// short however the prefixes fall.
inline constexpr std::size_t kPrefixIndexSlots = 4096;

using PrefixKey = BoundedText<kPrefixKeyWidth>;

struct PrefixEntry {
  BoundedText<kPrefixWidth> prefix;  // as written in the file: case and blanks kept
  PrefixKey countryKey;              // everything after the first comma, further commas included
};

struct PrefixTable {
  PrefixEntry* rows = nullptr;  // kPrefixTableCapacity rows while loaded; rows[0] is line 1
  std::int16_t rowCount = 0;    // rows filled, 0..kPrefixTableCapacity
  // Each prefix that an upper-cased text can begin with (none holds a to z) to the last row that
  // has it; in the same storage as the rows.
  RowIndex index;
};

// The single instance, read-only to everyone but the functions below.
const PrefixTable& ThePrefixTable();

// Obtains the storage and reads TOLMAR.TXT from `folder` (by bare name from the current folder, the
// window program's way, when empty). A failure of the open, a read or the close is the Error
// "Cannot load TOLMAR.TXT" (status kExitLoadFailed; the rows read before it stay); lines beyond the
// capacity are ignored, the first 1700 rows kept, with the load's warning saying so. When the
// storage cannot be had, the reporter's fatal stop follows; should it return, the file is not
// read, the table stays empty and the Error has the status kOutOfMemoryRuntimeError. ShowTableLoad
// tells the user. Called once at start-up, after LoadCountryTable; loading again
// first gives the rows held back.
Result<TableLoad> LoadPrefixTable(const std::filesystem::path& folder = {});

// LoadPrefixTable with `fileBytes` standing for the content of TOLMAR.TXT: the same storage, rows,
// index and outcome, without the file (and without its read failures). For tests and fuzzing in
// memory.
Result<TableLoad> LoadPrefixTableFromBytes(std::string_view fileBytes);

// The number of the last row (in file order) whose prefix begins the upper-cased (a-z only) copy
// of `typedText`; -1 when none matches, and when the table holds no rows (not loaded, released).
std::int32_t MatchingPrefixRow(std::string_view typedText);

// The key of MatchingPrefixRow's row; empty when there is none.
PrefixKey LookupPrefix(std::string_view typedText);

// Gives the storage back; no lookup may follow.
void ReleasePrefixTable();

}  // namespace bazvik
