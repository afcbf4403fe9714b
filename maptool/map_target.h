// SPDX-License-Identifier: MIT
// The target of bazvik-map: a position given as LAT,LON, a locator, or a callsign or prefix
// placed by cty.dat by the rules of whole calls.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/geo_point.h"
#include "core/result.h"

namespace bazvik {

struct MapTarget {
  GeoPoint position;
  std::string label;  // for the title: the text as given, and the entity's name for a call
};

// A text read by FormOfTarget: LAT,LON; a locator of four or more characters (two letters alone
// are a prefix: JA is Japan, not a field), refused when it is not one; anything else a callsign,
// looked up in `ctyFile` or, when none is given, the newest cty.dat of the default places. Errors
// carry the exit status: kExitDataError for a place that is not there or a call that no entity
// takes, kExitLoadFailed when no cty.dat can be read.
Result<MapTarget> ResolveMapTarget(std::string_view text,
                                   const std::optional<std::string>& ctyFile);

}  // namespace bazvik
