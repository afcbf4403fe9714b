// SPDX-License-Identifier: MIT
// When a spot repeats one listed before: the same station on the same band within a few minutes
// of the last time it was seen. The Spots window's list folds such spots into one row with a
// count and the latest time, rather than a row each.
#pragma once

#include <chrono>
#include <string_view>

namespace bazvik {

// How long after a station was last seen on a band a new spot of it there is a repeat.
inline constexpr std::chrono::minutes kRepeatedSpotWindow{10};

// What decides whether two spots are one station's: its call, the band ("20m"; empty outside
// the bands or without a frequency) and when the spot came.
struct SpotSighting {
  std::string_view call;
  std::string_view band;
  std::chrono::sys_seconds arrived;
};

// Whether `later` repeats `earlier`: the same call (letter case aside), the same band (a spot
// without one repeats nothing), and it came no earlier than `earlier` and at most
// kRepeatedSpotWindow after it.
bool RepeatsSpot(const SpotSighting& earlier, const SpotSighting& later);

}  // namespace bazvik
