// SPDX-License-Identifier: MIT
// A position on the Earth: the one type for the home station, a target, a locator's centre and
// every end of a great circle, in the library and in the front ends alike.
#pragma once

namespace bazvik {

// Decimal degrees: latitude positive north, longitude positive WEST (negative east), as
// everywhere in Bazvik. No range is enforced: whatever is read or typed is held unchanged.
struct GeoPoint {
  double latitude = 0;
  double longitude = 0;
};

}  // namespace bazvik
