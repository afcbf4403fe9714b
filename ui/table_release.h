// SPDX-License-Identifier: MIT
// The releases of the two reference tables in the main window's tear-down. They are a unit of
// their own so that a test program can link its own versions in its place (a link seam) and see
// when the tear-down releases what; the program links this one, which hands them to the core.
#pragma once

namespace bazvik {

// ReleasePrefixTable and ReleaseCountryTable of the core.
void ReleasePrefixTableAtTearDown();
void ReleaseCountryTableAtTearDown();

}  // namespace bazvik
