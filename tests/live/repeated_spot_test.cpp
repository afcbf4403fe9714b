// SPDX-License-Identifier: MIT
// When a spot repeats one listed before: one table of pairs of spots, each with whether the
// later one repeats the earlier, at the edges of the window, the band and the call.
#include "live/repeated_spot.h"

#include <gtest/gtest.h>

using namespace bazvik;  // NOLINT(google-build-using-namespace)
using namespace std::chrono_literals;

namespace {

constexpr std::chrono::sys_seconds kAt{std::chrono::sys_days{std::chrono::December / 13 / 2026} +
                                       12h + 34min};

TEST(RepeatedSpotTest, TheSameStationOnTheSameBandWithinTenMinutesRepeats) {
  const struct {
    const char* what;
    SpotSighting later;
    bool repeats;
  } cases[] = {
      {"at once", {"VP8LP", "20m", kAt}, true},
      {"a minute later", {"VP8LP", "20m", kAt + 1min}, true},
      {"ten minutes later, to the second", {"VP8LP", "20m", kAt + 10min}, true},
      {"a second after ten minutes", {"VP8LP", "20m", kAt + 10min + 1s}, false},
      {"an hour later", {"VP8LP", "20m", kAt + 1h}, false},
      {"before it", {"VP8LP", "20m", kAt - 1s}, false},
      {"in small letters", {"vp8lp", "20m", kAt + 2min}, true},
      {"on another band", {"VP8LP", "40m", kAt + 2min}, false},
      {"without a band", {"VP8LP", "", kAt + 2min}, false},
      {"another call", {"VP8LQ", "20m", kAt + 2min}, false},
      {"the call with a suffix", {"VP8LP/P", "20m", kAt + 2min}, false},
      {"the call's prefix", {"VP8", "20m", kAt + 2min}, false},
  };
  const SpotSighting earlier{"VP8LP", "20m", kAt};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RepeatsSpot(earlier, c.later), c.repeats);
  }
  // Spots without a band or a call are no station's: none repeats another.
  EXPECT_FALSE(RepeatsSpot({"VP8LP", "", kAt}, {"VP8LP", "", kAt + 1min}));
  EXPECT_FALSE(RepeatsSpot({"", "20m", kAt}, {"", "20m", kAt + 1min}));
}

}  // namespace
