// SPDX-License-Identifier: MIT
#include "core/prefix_query.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/core/loaded_tables.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

// Countries at the targets of the great-circle worked examples (from home 34.517 / 118.017).
constexpr const char* kCountries =
    "G,14,England,51.5,0.1\r\n"
    "PY,11,Brazil,-22.9,43.2\r\n"
    "KH6,31,Hawaii,21.3,157.8\r\n"
    "JA,25,Japan,35.7,-139.7\r\n"
    "VK,30,Australia,-33.9,-151.2\r\n";
// XX leads to a key that has no country row.
constexpr const char* kPrefixes =
    "G,G\r\n"
    "PY,PY\r\n"
    "K,K\r\n"
    "KH6,KH6\r\n"
    "JA,JA\r\n"
    "VK,VK\r\n"
    "XX,NOCTRY\r\n";

const HomeLocation kDefaultHome{34.517, 118.017};

struct Expected {
  const char* countryKey;
  const char* countryName;
  const char* cqZone;
  const char* headingText;
  const char* distanceText;
};

void ExpectResult(const QueryResult& result, const Expected& expected) {
  EXPECT_EQ(result.countryKey.view(), expected.countryKey);
  EXPECT_EQ(result.countryName.view(), expected.countryName);
  EXPECT_EQ(result.cqZone.view(), expected.cqZone);
  EXPECT_EQ(result.headingText.view(), expected.headingText);
  EXPECT_EQ(result.distanceText.view(), expected.distanceText);
  // The number that Turn Antenna sends is the one the heading text shows.
  const std::string shown = expected.headingText;
  if (shown.empty()) {
    EXPECT_FALSE(result.heading.has_value());
  } else {
    ASSERT_TRUE(result.heading.has_value());
    EXPECT_EQ(std::to_string(*result.heading) + " degrees", shown);
  }
}

constexpr Expected kNothing{"", "", "", "", ""};
constexpr Expected kEngland{"G", "England", "14", "34 degrees", "5404 miles"};

TEST(PrefixQueryTest, ComputesTheFiveTextsOfATypedText) {
  LoadedTables tables(kCountries, kPrefixes);
  struct Case {
    const char* typed;
    Expected expected;
  } cases[] = {
      {"g4abc", kEngland},
      {"PY1", {"PY", "Brazil", "11", "117 degrees", "6300 miles"}},
      {"kh6xyz", {"KH6", "Hawaii", "31", "260 degrees", "2573 miles"}},
      {"ja1", {"JA", "Japan", "25", "306 degrees", "5464 miles"}},
      {"VK2", {"VK", "Australia", "30", "241 degrees", "7525 miles"}},
      // No country row: the key alone, and the heading and distance of latitude 0, longitude 0.
      {"xx9", {"NOCTRY", "", "", "73 degrees", "7786 miles"}},
      {"K1ABC", {"K", "", "", "73 degrees", "7786 miles"}},
      {"Q", kNothing},
      {"", kNothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ExpectResult(ComputeQueryResult(c.typed, kDefaultHome), c.expected);
  }
}

TEST(PrefixQueryTest, HomeEntersRoundedToThreeDecimals) {
  LoadedTables tables(kCountries, kPrefixes);
  ExpectResult(ComputeQueryResult("g", {34.5174, 118.0166}), kEngland);
  // A home on the equator: the worked example's 35 degrees and 7384 miles.
  ExpectResult(ComputeQueryResult("g", {0, 118.017}),
               {"G", "England", "14", "35 degrees", "7384 miles"});
}

TEST(PrefixQueryTest, CountryRowWithAnEmptyKeyAnswersTextsThatMatchNoPrefix) {
  LoadedTables tables(std::string(kCountries) + ",99,Nowhere,1,1\r\n", kPrefixes);
  ExpectResult(ComputeQueryResult("Q", kDefaultHome), {"", "Nowhere", "99", "", ""});
}

TEST(PrefixQueryTest, ComputesOnlyWhenTheTextChanges) {
  LoadedTables tables(kCountries, kPrefixes);
  PrefixQueryState state;
  // At start the empty field equals the empty last text.
  EXPECT_FALSE(RunPrefixQuery(state, "", kDefaultHome));

  auto first = RunPrefixQuery(state, "g", kDefaultHome);
  ASSERT_TRUE(first);
  ExpectResult(*first, kEngland);
  EXPECT_EQ(state.lastQueryText, "g");
  EXPECT_FALSE(RunPrefixQuery(state, "g", kDefaultHome));

  // Case counts for the comparison, not for the lookup.
  auto capital = RunPrefixQuery(state, "G", kDefaultHome);
  ASSERT_TRUE(capital);
  ExpectResult(*capital, kEngland);
  EXPECT_EQ(state.lastQueryText, "G");

  // Clearing the field computes once more and empties all five texts.
  auto cleared = RunPrefixQuery(state, "", kDefaultHome);
  ASSERT_TRUE(cleared);
  ExpectResult(*cleared, kNothing);
  EXPECT_FALSE(RunPrefixQuery(state, "", kDefaultHome));

  // Only the one text before is remembered.
  EXPECT_TRUE(RunPrefixQuery(state, "g", kDefaultHome));
  EXPECT_TRUE(RunPrefixQuery(state, "vk", kDefaultHome));
  EXPECT_TRUE(RunPrefixQuery(state, "g", kDefaultHome));
}

TEST(PrefixQueryTest, NewHomeShowsOnlyOnceTheTextChanges) {
  LoadedTables tables(kCountries, kPrefixes);
  PrefixQueryState state;
  ASSERT_TRUE(RunPrefixQuery(state, "g", kDefaultHome));
  const HomeLocation equator{0, 118.017};
  EXPECT_FALSE(RunPrefixQuery(state, "g", equator));
  ASSERT_TRUE(RunPrefixQuery(state, "g4", equator));
  auto again = RunPrefixQuery(state, "g", equator);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->headingText, "35 degrees");
  EXPECT_EQ(again->distanceText, "7384 miles");
}

TEST(PrefixQueryTest, TextBeyondFifteenCharactersIsCutBeforeTheComparison) {
  LoadedTables tables(kCountries, kPrefixes);
  PrefixQueryState state;
  ASSERT_TRUE(RunPrefixQuery(state, "G23456789012345678", kDefaultHome));
  EXPECT_EQ(state.lastQueryText, "G23456789012345");
  EXPECT_FALSE(RunPrefixQuery(state, "G23456789012345", kDefaultHome));
  EXPECT_FALSE(RunPrefixQuery(state, "G23456789012345XYZ", kDefaultHome));
}

// The batch form keeps each country's heading and distance after its first use: every answer,
// the first and the repeated ones, must be the single query's, for any home.
TEST(PrefixQueryTest, BatchGivesTheSingleQuerysAnswers) {
  LoadedTables tables(std::string(kCountries) + "PY,99,Later Brazil,0,0\r\n,99,Nowhere,1,1\r\n",
                      std::string(kPrefixes) + "PY2,PY\r\n");
  const char* const texts[] = {
      "g4abc", "kh6", "K1ABC", "xx9", "Q",   "",   "py1", "py2", "g", "G23456789012345678",
      "vk2",   "ja1", "xx1",   "q",   "KH6", "py2"};
  for (const HomeLocation& home :
       {kDefaultHome, HomeLocation{0, 118.017}, HomeLocation{-33.9, -151.2}}) {
    BatchQuery batch(home);
    for (int round = 0; round < 2; ++round) {
      for (const char* text : texts) {
        SCOPED_TRACE(std::string(text) + ", round " + std::to_string(round));
        const QueryResult single = ComputeQueryResult(text, home);
        const QueryResult batched = batch.Compute(text);
        ExpectResult(batched, {single.countryKey.str().c_str(), single.countryName.str().c_str(),
                               single.cqZone.str().c_str(), single.headingText.str().c_str(),
                               single.distanceText.str().c_str()});
      }
    }
  }
}

}  // namespace
