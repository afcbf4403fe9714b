// SPDX-License-Identifier: MIT
// The needed stations heard lately, as the map window shows them: which count (needed by the log
// and heard within the last kNeededHeardSpan), how many lie in each bearing sector from home (the
// rim's counts: where to point the antenna now), and whose sun sets soonest within the hour
// ("sunset at VP8LP in 12 min"). Pure rules on what the Spots window heard.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/geo_point.h"
#include "log/need_index.h"

namespace bazvik {

// How long a needed station heard counts.
inline constexpr std::chrono::minutes kNeededHeardSpan{15};
// Bearing sectors on the rim: 30 degrees each, the first centred on north, clockwise.
inline constexpr int kBearingSectors = 12;
inline constexpr double kBearingSectorDegrees = 360.0 / kBearingSectors;
// How far ahead a sunset at a needed station is told.
inline constexpr std::chrono::minutes kSunsetNoticeSpan{60};

// Whether a status is a need: new one, band, mode or slot, or not confirmed.
bool IsNeed(NeedStatus status);

struct HeardStation {
  std::string call;
  GeoPoint place;  // degrees, longitude positive WEST
  std::chrono::sys_seconds heard{};
  NeedStatus need = NeedStatus::kUnknown;
};

// The stations of `heard` that are needed and were heard within kNeededHeardSpan up to `now`
// (later ones too: a clock a little ahead), one for each call: its latest hearing, the newest
// first.
std::vector<HeardStation> RecentlyNeeded(std::span<const HeardStation> heard,
                                         std::chrono::sys_seconds now);

// The sector of a bearing in degrees from north (any value, 360 and -10 folded): 0 for 345 up
// to 15, 1 for 15 up to 45, ...
int BearingSector(double degrees);

// How many of `stations` lie in each sector seen from `home` (short path).
std::array<int, kBearingSectors> CountBySector(std::span<const HeardStation> stations,
                                               const GeoPoint& home);

struct SunsetSoon {
  std::string call;
  std::chrono::minutes in{0};  // whole minutes from now, rounded up
};

// Of `stations`, the one where the sun sets soonest after `now`, within kSunsetNoticeSpan; none
// where it sets at none so soon (also under the midnight sun and in the polar night).
std::optional<SunsetSoon> SoonestSunset(std::span<const HeardStation> stations,
                                        std::chrono::sys_seconds now);

// "sunset at VP8LP in 12 min".
std::string SunsetNoticeText(const SunsetSoon& sunset);

}  // namespace bazvik
