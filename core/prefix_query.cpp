// The prefix query's steps: home to text, prefix to key, key to country, texts to heading and
// distance, blanking when no prefix matched.
#include "core/prefix_query.h"

#include <string>

#include "core/great_circle.h"
#include "core/number_text.h"

QueryResult ComputeQueryResult(std::string_view prefixText, const HomeLocation& home) {
  // A text longer than the field can hold is cut to its first 15 characters rather than refused:
  // what the window can show is what the query answers, and a caller never gets less than that.
  const QueryText text(prefixText);

  const std::string homeLatitude =
      RealToText(home.latitude, kCoordinateTextMinWidth, kCoordinateTextDecimals);
  const std::string homeLongitude =
      RealToText(home.longitude, kCoordinateTextMinWidth, kCoordinateTextDecimals);

  QueryResult result;
  result.countryKey = LookupPrefix(text.view());
  // Also an empty key is looked up: a country row with an empty key answers it.
  const CountryInfo country = LookupCountry(result.countryKey.view());
  result.countryName = country.countryName;
  result.cqZone = country.cqZone;

  const HeadingAndDistanceTexts numbers = HeadingAndDistanceText(
      homeLatitude, homeLongitude, country.latitudeText.view(), country.longitudeText.view());
  if (!result.countryKey.empty()) {
    result.headingText.Assign(numbers.heading + std::string(kHeadingUnit));
    result.distanceText.Assign(numbers.distance + std::string(kDistanceUnit));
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
