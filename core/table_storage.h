// SPDX-License-Identifier: MIT
// The one place where the reference tables obtain their storage: once, at full capacity, before
// their file is read. When it cannot be had, the fatal stop for exhausted memory follows.
#pragma once

#include <cstddef>

namespace bazvik {

// Storage for `bytes` (its content undefined), or nullptr after the fatal stop has been reported.
void* ObtainTableStorage(std::size_t bytes);
void ReleaseTableStorage(void* storage);

// What a test may replace (see HACKING.md, "Test seams").
struct TableStorageSlots {
  bool obtainFails = false;  // every ObtainTableStorage fails as if memory had run out
};
TableStorageSlots& TheTableStorageSlots();

}  // namespace bazvik
