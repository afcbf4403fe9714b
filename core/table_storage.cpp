// SPDX-License-Identifier: MIT
// Table storage comes straight from the C heap: one block per table, so that a
// failure is a plain null that the fatal stop can answer.
#include "core/table_storage.h"

#include <cstdlib>

#include "core/exit_status.h"
#include "core/reporter.h"

namespace bazvik {

void* ObtainTableStorage(std::size_t bytes) {
  void* const storage = TheTableStorageSlots().obtainFails ? nullptr : std::malloc(bytes);
  if (storage == nullptr) CurrentReporter().FatalStop(kOutOfMemoryRuntimeError);
  return storage;
}

void ReleaseTableStorage(void* storage) {
  std::free(storage);
}

TableStorageSlots& TheTableStorageSlots() {
  static TableStorageSlots slots;
  return slots;
}

}  // namespace bazvik
