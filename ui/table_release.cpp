// SPDX-License-Identifier: MIT
#include "ui/table_release.h"

#include "core/country_table.h"
#include "core/prefix_table.h"

void ReleasePrefixTableAtTearDown() {
  ReleasePrefixTable();
}

void ReleaseCountryTableAtTearDown() {
  ReleaseCountryTable();
}
