// SPDX-License-Identifier: MIT
// The one install rule: how an offered edition stands against the one a folder holds.
#include "datafolder/edition_rule.h"

#include <gtest/gtest.h>

#include <string>

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

TEST(EditionRule, TheNewestEditionWins) {
  struct Case {
    const char* offered;
    const char* held;
    EditionStanding standing;
  };
  const Case cases[] = {
      {"VER20250930", "VER20240101", EditionStanding::kNewer},
      {"VER20250930", "", EditionStanding::kNewer},  // no edition, or no whole set
      {"VER20250930", "VER20250930", EditionStanding::kSame},
      {"VER20240101", "VER20250930", EditionStanding::kOlder},
      {"VER20250930", "VER20251001", EditionStanding::kOlder},
      {"VER20250930", "not an edition", EditionStanding::kNewer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.offered) + " against '" + c.held + "'");
    EXPECT_EQ(StandingOf(c.offered, c.held), c.standing);
  }
}

}  // namespace
