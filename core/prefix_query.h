// SPDX-License-Identifier: MIT
// The prefix query: turns the text of the main window's prefix field into the five texts the
// window shows (country key, name, CQ zone, beam heading, distance), and works only when that
// text has changed. Used by the main window at every timer tick and by bazvik-cli lookup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bounded_text.h"
#include "core/country_table.h"
#include "core/home_location.h"
#include "core/prefix_table.h"

namespace bazvik {

// Longest prefix text the query works on, and room of the heading and distance texts.
inline constexpr std::size_t kQueryTextWidth = 15;
inline constexpr std::size_t kDisplayTextWidth = 15;

using QueryText = BoundedText<kQueryTextWidth>;
using DisplayText = BoundedText<kDisplayTextWidth>;

// Words that follow the heading and the distance numbers on display.
inline constexpr std::string_view kHeadingUnit = " degrees";
inline constexpr std::string_view kDistanceUnit = " miles";

// The five display texts of one computation.
struct QueryResult {
  PrefixKey countryKey;      // empty when no prefix row matches
  CountryName countryName;   // empty when the key has no country row
  CqZone cqZone;             // empty when the key has no country row
  DisplayText headingText;   // "<degrees> degrees", empty when countryKey is empty
  DisplayText distanceText;  // "<miles> miles", empty when countryKey is empty
  // The number of headingText, for those who act on it (Turn Antenna); empty when it is.
  std::optional<std::int32_t> heading;
};

// The query's state, one for the program's whole run, owned by whoever runs the queries.
struct PrefixQueryState {
  // The text of the last computation as it was typed (not upper-cased); empty at start.
  QueryText lastQueryText;
};

// The five texts for `prefixText` from the loaded tables and `home`, whatever was asked before.
// Only the first 15 characters of the text count. The home location enters as its 3-decimal
// texts, so 34.5174 / 118.0166 give what 34.517 / 118.017 give.
QueryResult ComputeQueryResult(std::string_view prefixText, const HomeLocation& home);

// Nothing when the text (cut to 15 characters) equals state.lastQueryText byte for byte;
// otherwise ComputeQueryResult's result, after state.lastQueryText has become the text.
std::optional<QueryResult> RunPrefixQuery(PrefixQueryState& state, std::string_view fieldText,
                                          const HomeLocation& home);

// The prefix query for many texts and one home location, as bazvik-cli lookup asks it. Every
// answer is ComputeQueryResult's for the same text and home, byte for byte; but the home's texts
// are written once, and the heading and distance to a country row are worked out at its first
// use and then kept, so that a text whose country was seen before costs two lookups and no
// allocation. Make it after the tables have loaded, and load them no more while it is used.
class BatchQuery {
 public:
  explicit BatchQuery(const HomeLocation& home);
  QueryResult Compute(std::string_view prefixText);

  // The answer depends on the text only through the prefix row it matches: Compute(text) is
  // ComputeForRow(PrefixRow(text)), so a caller may keep what it made of one row's answer.
  std::int32_t PrefixRow(std::string_view prefixText) const;  // -1 when no row matches
  QueryResult ComputeForRow(std::int32_t prefixRow);

 private:
  struct Numbers {
    bool known = false;
    DisplayText headingText;
    DisplayText distanceText;
    std::int32_t heading = 0;
  };

  std::string homeLatitude_;
  std::string homeLongitude_;
  std::vector<Numbers> numbers_;  // by country row number + 1; the first for "no row"
};

}  // namespace bazvik
