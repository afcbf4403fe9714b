// SPDX-License-Identifier: MIT
// The load and release steps that the prefix table and the country table share: storage for the
// full capacity and the table's index obtained before the file is opened, one row per line up to
// the capacity, the index built over the rows, and the I/O status of the whole open-read-close
// sequence taken once after closing, given back as the load's Result. Used by prefix_table.cpp
// and country_table.cpp only.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

#include <string>

#include "core/exit_status.h"
#include "core/os/utf8_path.h"
#include "core/reference_file.h"
#include "core/result.h"
#include "core/row_index.h"
#include "core/table_load.h"
#include "core/table_storage.h"

namespace bazvik {

// What a table reads and what its load says about it.
struct ReferenceTableFile {
  std::string_view fileName;          // its name in the folder it is read from
  std::string_view loadFailedText;    // "Cannot load ...": the Error of a failed load
  std::string_view linesIgnoredText;  // more lines than the table holds: the load's warning
};

// Bytes of the rows at the start of a table's storage, rounded up so that the index slots that
// follow them are aligned.
template <int Capacity, typename Entry>
constexpr std::size_t RowStorageBytes() {
  constexpr std::size_t bytes = sizeof(Entry) * Capacity;
  constexpr std::size_t align = alignof(RowIndex::Slot);
  return (bytes + align - 1) / align * align;
}

// Gives back the storage of `table`, rows and index (harmless when it holds none); the table has
// no rows after and its index finds nothing.
template <int Capacity, typename Table>
void ReleaseReferenceTable(Table& table) {
  if (table.rows != nullptr) {
    std::destroy_n(table.rows, table.rowCount);
    ReleaseTableStorage(table.rows);
  }
  table.rows = nullptr;
  table.rowCount = 0;
  table.index = RowIndex();
}

// Fills `table` from its file in `folder` (by bare name in the current folder when `folder` is
// empty), or from `fileBytes`, the file's content given in memory, when set; one row per line by
// `parseLine`, then indexes every row in file order by `indexRow(index, row entry, row number)`.
// The storage holds Capacity rows and IndexSlots index slots. Storage already held is given back
// first, so loading again does not leak. A failed open, read or close is an Error with the
// file's loadFailedText and kExitLoadFailed, the rows read before it staying; storage not had
// (once the reporter's fatal stop has returned) is one with kOutOfMemoryRuntimeError.
template <int Capacity, std::size_t IndexSlots, typename Table, typename ParseLine,
          typename IndexRow>
Result<TableLoad> LoadReferenceTable(Table& table, const ReferenceTableFile& file,
                                     const std::filesystem::path& folder,
                                     std::optional<std::string_view> fileBytes, ParseLine parseLine,
                                     IndexRow indexRow) {
  using Entry = std::remove_pointer_t<decltype(table.rows)>;
  static_assert(IndexSlots > Capacity && (IndexSlots & (IndexSlots - 1)) == 0,
                "an index needs a free slot beside every row, and a power of two of slots");
  ReleaseReferenceTable<Capacity>(table);
  constexpr std::size_t rowBytes = RowStorageBytes<Capacity, Entry>();
  auto* const storage =
      static_cast<std::byte*>(ObtainTableStorage(rowBytes + sizeof(RowIndex::Slot) * IndexSlots));
  if (storage == nullptr) {
    // Only reached when the fatal stop returned (a test's reporter): nothing is read.
    return Error{std::string(file.loadFailedText), 0, 0, kOutOfMemoryRuntimeError};
  }
  // A row is made when its line is read: the storage past the last row is never touched, and
  // loading a small file costs no pass over the full capacity.
  auto* const rows = reinterpret_cast<Entry*>(storage);
  table.rows = rows;

  std::optional<ReferenceFile> opened;
  if (fileBytes) {
    opened.emplace(ReferenceFile::InMemory{}, *fileBytes);
  } else {
    opened.emplace(folder / Utf8Path(file.fileName));
  }
  ReferenceFile& input = *opened;
  std::int16_t rowCount = 0;
  while (rowCount < Capacity && !input.DataEnded()) {
    const std::optional<std::string_view> line = input.ReadLine();
    if (!line) break;
    std::construct_at(rows + rowCount, parseLine(*line));
    ++rowCount;
  }
  const bool linesIgnored = rowCount == Capacity && !input.DataEnded();
  table.rowCount = rowCount;

  // The index uses as many of its slots as keep it at most half full: all of them for a full
  // table, a few for a small one. The slots are plain data, all zero when empty.
  static_assert(std::is_trivially_copyable_v<RowIndex::Slot> &&
                std::is_trivially_destructible_v<RowIndex::Slot>);
  const std::size_t slotCount =
      std::min(IndexSlots, std::bit_ceil(2 * static_cast<std::size_t>(rowCount) + 2));
  auto* const slots = reinterpret_cast<RowIndex::Slot*>(storage + rowBytes);
  std::memset(static_cast<void*>(slots), 0, sizeof(RowIndex::Slot) * slotCount);
  table.index = RowIndex(slots, slotCount);
  for (std::int16_t row = 0; row < rowCount; ++row) indexRow(table.index, rows[row], row);
  if (const Result<void> closed = input.Close(); !closed) {
    return Error{std::string(file.loadFailedText), 0, 0, kExitLoadFailed};
  }
  TableLoad load;
  if (linesIgnored) load.warning = file.linesIgnoredText;
  return load;
}

}  // namespace bazvik
