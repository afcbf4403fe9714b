// SPDX-License-Identifier: MIT
// The releases of the two reference tables in the main window's tear-down, kept in a slot so
// that a test can put recording ones in their place (see HACKING.md, "Test seams") and see when
// the tear-down releases what; the program's hand them to the core.
#pragma once

#include <functional>

namespace bazvik {

struct TableReleaseSlots {
  std::function<void()> releasePrefixTable;   // the core's ReleasePrefixTable
  std::function<void()> releaseCountryTable;  // the core's ReleaseCountryTable
};
TableReleaseSlots& TheTableReleaseSlots();

}  // namespace bazvik
