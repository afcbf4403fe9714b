// The load and release steps that the prefix table and the country table share: storage for the
// full capacity obtained before the file is opened, one row per line up to the capacity, the I/O
// status of the whole open-read-close sequence taken once after closing, and at most one message
// per load. Used by prefix_table.cpp and country_table.cpp only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

#include "core/reference_file.h"
#include "core/reporter.h"
#include "core/table_storage.h"

// What a table reads and what it says about it.
struct ReferenceTableFile {
  std::string_view fileName;          // opened by bare name in the current folder
  std::string_view loadFailedText;    // "Cannot load ..." (stop icon)
  std::string_view linesIgnoredText;  // more lines than the table holds (warning icon)
};

// Gives back the storage of `table` (harmless when it holds none); the table has no rows after.
template <int Capacity, typename Table>
void ReleaseReferenceTable(Table& table) {
  if (table.rows != nullptr) {
    std::destroy_n(table.rows, Capacity);
    ReleaseTableStorage(table.rows);
  }
  table.rows = nullptr;
  table.rowCount = 0;
}

// Fills `table` from its file, one row per line by `parseLine`, reporting through the reporter.
// Storage already held is given back first, so loading again does not leak.
template <int Capacity, typename Table, typename ParseLine>
void LoadReferenceTable(Table& table, const ReferenceTableFile& file, ParseLine parseLine) {
  using Entry = std::remove_pointer_t<decltype(table.rows)>;
  ReleaseReferenceTable<Capacity>(table);
  auto* const rows = static_cast<Entry*>(ObtainTableStorage(sizeof(Entry) * Capacity));
  if (rows == nullptr) {
    // Only reached when the fatal stop returned (a test's reporter): nothing is read.
    table.loadFailed = true;
    return;
  }
  std::uninitialized_default_construct_n(rows, Capacity);
  table.rows = rows;

  ReferenceFile input(file.fileName);
  std::int16_t rowCount = 0;
  while (rowCount < Capacity && !input.DataEnded()) {
    const std::optional<std::string_view> line = input.ReadLine();
    if (!line) break;
    rows[rowCount++] = parseLine(*line);
  }
  const bool linesIgnored = rowCount == Capacity && !input.DataEnded();
  table.rowCount = rowCount;
  table.loadFailed = !input.Close();

  if (table.loadFailed) {
    CurrentReporter().ShowMessage(file.loadFailedText, kErrorCaption, MessageIcon::kStop);
  } else if (linesIgnored) {
    CurrentReporter().ShowMessage(file.linesIgnoredText, kErrorCaption, MessageIcon::kWarning);
  }
}
