// SPDX-License-Identifier: MIT
// The marks of the DXCC entities on the map: each entity of cty.dat at its centre with how far it
// stands in the operator's log (not worked, worked, confirmed). The map window draws them.
#pragma once

#include <vector>

#include "core/geo_point.h"
#include "cty/cty_file.h"
#include "log/need_index.h"

namespace bazvik {

struct EntityMark {
  int entity = 0;   // ADIF DXCC code
  GeoPoint centre;  // cty.dat's position of the entity: degrees, longitude positive WEST
  EntityStanding standing = EntityStanding::kNotWorked;
};

// One mark for each DXCC entity of `cty`, in its order: WAE-only entities (they share their DXCC
// entity's code) and those the DXCC list has no code for are left out, as is a second entity of
// one code.
std::vector<EntityMark> EntityMarks(const CtyFile& cty, const NeedIndex& index);

}  // namespace bazvik
