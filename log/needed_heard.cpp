// SPDX-License-Identifier: MIT
#include "log/needed_heard.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "core/great_circle.h"
#include "core/sun_times.h"

namespace bazvik {

// This relies on the declaration order of NeedStatus: kNewOne through kUnconfirmed come first,
// while kConfirmed, kDupe and kUnknown do not count as needs. Reordering the enum changes this
// answer.
bool IsNeed(NeedStatus status) {
  return status <= NeedStatus::kUnconfirmed;
}

// Keeps the needed stations heard strictly after now minus the span, including future times. The
// stable sort puts the newest first, and erase_if keeps only the first entry for each call, which
// is its latest hearing.
std::vector<HeardStation> RecentlyNeeded(std::span<const HeardStation> heard,
                                         std::chrono::sys_seconds now) {
  std::vector<HeardStation> recent;
  for (const HeardStation& station : heard) {
    if (IsNeed(station.need) && station.heard > now - kNeededHeardSpan) recent.push_back(station);
  }
  std::stable_sort(recent.begin(), recent.end(),
                   [](const HeardStation& a, const HeardStation& b) { return a.heard > b.heard; });
  std::unordered_set<std::string> calls;
  std::erase_if(recent, [&calls](const HeardStation& s) { return !calls.insert(s.call).second; });
  return recent;
}

int BearingSector(double degrees) {
  // Adding half a sector centres sector 0 on north. For example, 350 becomes 365, folds to 5 and
  // falls in sector 0. Likewise -100 becomes -85, plus 360 is 275, and 275 / 30 gives sector 9.
  double folded = std::fmod(degrees + kBearingSectorDegrees / 2, 360.0);
  if (folded < 0) folded += 360.0;
  const int sector = static_cast<int>(folded / kBearingSectorDegrees);
  // The clamp guards against a fold that rounds up to exactly 360.
  return std::clamp(sector, 0, kBearingSectors - 1);
}

std::array<int, kBearingSectors> CountBySector(std::span<const HeardStation> stations,
                                               const GeoPoint& home) {
  std::array<int, kBearingSectors> counts{};
  for (const HeardStation& station : stations) {
    const HeadingAndDistanceResult path = HeadingAndDistance(home, station.place);
    ++counts[static_cast<std::size_t>(BearingSector(path.heading))];
  }
  return counts;
}

std::optional<SunsetSoon> SoonestSunset(std::span<const HeardStation> stations,
                                        std::chrono::sys_seconds now) {
  using namespace std::chrono;
  std::optional<SunsetSoon> soonest;
  sys_seconds soonestAt{};
  for (const HeardStation& station : stations) {
    // The local days around now: a sunset within the hour belongs to one of them.
    const sys_days today = floor<days>(now + MeanSolarOffset(station.place));
    for (const sys_days day : {today - days{1}, today, today + days{1}}) {
      const Result<SunTimes> times = SunTimesOn(station.place, year_month_day{day});
      if (!times || !times->sunset.happens()) continue;
      const sys_seconds at = times->sunset.time;
      if (at <= now || at > now + kSunsetNoticeSpan) continue;
      if (!soonest || at < soonestAt) {
        soonestAt = at;
        // Rounding up means a sunset 90 seconds away reads as 2 min, never 0.
        soonest = SunsetSoon{station.call, ceil<minutes>(at - now)};
      }
    }
  }
  return soonest;
}

std::string SunsetNoticeText(const SunsetSoon& sunset) {
  return "sunset at " + sunset.call + " in " + std::to_string(sunset.in.count()) + " min";
}

}  // namespace bazvik
