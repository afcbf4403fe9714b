// SPDX-License-Identifier: MIT
#include "live/repeated_spot.h"

#include "core/ascii_text.h"

namespace bazvik {

bool RepeatsSpot(const SpotSighting& earlier, const SpotSighting& later) {
  if (earlier.band.empty() || earlier.band != later.band) return false;
  if (earlier.call.empty() || !EqualNoCase(earlier.call, later.call)) return false;
  // `later` minus `earlier`: a later spot stamped before the earlier one is negative and no
  // repeat, and a gap of exactly ten minutes still counts.
  const auto gap = later.arrived - earlier.arrived;
  return gap >= std::chrono::seconds::zero() && gap <= kRepeatedSpotWindow;
}

}  // namespace bazvik
