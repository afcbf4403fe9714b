// SPDX-License-Identifier: MIT
#include "ui/table_release.h"

#include "core/country_table.h"
#include "core/prefix_table.h"

namespace bazvik {

// Built once, on the first call, holding the core's releases; a test may overwrite its members
// through the returned reference.
TableReleaseSlots& TheTableReleaseSlots() {
  static TableReleaseSlots slots{ReleasePrefixTable, ReleaseCountryTable};
  return slots;
}

}  // namespace bazvik
