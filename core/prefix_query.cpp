// SPDX-License-Identifier: MIT
// The prefix query's steps: home to text, prefix to key, key to country, texts to heading and
// distance, blanking when no prefix matched.
#include "core/prefix_query.h"

#include <string>

#include "core/great_circle.h"
#include "core/number_text.h"

namespace bazvik {

namespace {

// The key of prefix row `prefixRow` (-1: none), and the name and zone of the key's country row,
// whose number goes to `countryRow`. Also an empty key is looked up: a country row with an empty
// key answers it.
QueryResult KeyNameAndZone(std::int32_t prefixRow, std::int32_t& countryRow) {
  QueryResult result;
  if (prefixRow >= 0) result.countryKey = ThePrefixTable().rows[prefixRow].countryKey;
  countryRow = FindCountryRow(result.countryKey.view());
  const CountryInfo country = CountryInfoOfRow(countryRow);
  result.countryName = country.countryName;
  result.cqZone = country.cqZone;
  return result;
}

// The prefix row of a typed text. A text longer than the field can hold is cut to its first 15
// characters rather than refused: what the window can show is what the query answers, and a
// caller never gets less than that.
std::int32_t PrefixRowOfText(std::string_view prefixText) {
  return MatchingPrefixRow(prefixText.substr(0, QueryText::kCapacity));
}

// The heading and distance texts, with their unit words, from home to the country of `row`
// (latitude 0, longitude 0 when there is no row).
void SetHeadingAndDistance(QueryResult& result, std::string_view homeLatitude,
                           std::string_view homeLongitude, std::int32_t row) {
  const CountryInfo country = CountryInfoOfRow(row);
  const HeadingAndDistanceResult numbers = HeadingAndDistanceOfTexts(
      homeLatitude, homeLongitude, country.latitudeText.view(), country.longitudeText.view());
  result.headingText.Assign(LongToText(numbers.heading) + std::string(kHeadingUnit));
  result.distanceText.Assign(LongToText(numbers.distance) + std::string(kDistanceUnit));
  result.heading = numbers.heading;
}

}  // namespace

QueryResult ComputeQueryResult(std::string_view prefixText, const HomeLocation& home) {
  std::int32_t countryRow = -1;
  QueryResult result = KeyNameAndZone(PrefixRowOfText(prefixText), countryRow);
  // Without a key the heading and distance stay blank.
  if (!result.countryKey.empty()) {
    SetHeadingAndDistance(result, HomeCoordinateText(home.latitude),
                          HomeCoordinateText(home.longitude), countryRow);
  }
  return result;
}

BatchQuery::BatchQuery(const HomeLocation& home)
    : homeLatitude_(HomeCoordinateText(home.latitude)),
      homeLongitude_(HomeCoordinateText(home.longitude)),
      numbers_(static_cast<std::size_t>(TheCountryTable().rowCount) + 1) {}

std::int32_t BatchQuery::PrefixRow(std::string_view prefixText) const {
  return PrefixRowOfText(prefixText);
}

QueryResult BatchQuery::Compute(std::string_view prefixText) {
  return ComputeForRow(PrefixRow(prefixText));
}

QueryResult BatchQuery::ComputeForRow(std::int32_t prefixRow) {
  std::int32_t countryRow = -1;
  QueryResult result = KeyNameAndZone(prefixRow, countryRow);
  if (result.countryKey.empty()) return result;
  Numbers& kept = numbers_[static_cast<std::size_t>(countryRow) + 1];
  if (!kept.known) {
    SetHeadingAndDistance(result, homeLatitude_, homeLongitude_, countryRow);
    kept = {true, result.headingText, result.distanceText, *result.heading};
  } else {
    result.headingText = kept.headingText;
    result.distanceText = kept.distanceText;
    result.heading = kept.heading;
  }
  return result;
}

std::optional<QueryResult> RunPrefixQuery(PrefixQueryState& state, std::string_view fieldText,
                                          const HomeLocation& home) {
  // Cut to 15 characters here as well, so that the comparison sees the text that is computed.
  const QueryText text(fieldText);
  if (text == state.lastQueryText) return std::nullopt;
  QueryResult result = ComputeQueryResult(text.view(), home);
  state.lastQueryText = text;
  return result;
}

}  // namespace bazvik
