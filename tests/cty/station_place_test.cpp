// SPDX-License-Identifier: MIT
// The one rule that places a DX station: the locator rule (a square or finer), an entry's own
// position, the place of the zone the call area decided, and the entity's centre, in that order;
// on a small cty.dat of our own with zones made by hand.
#include "cty/station_place.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/maidenhead_locator.h"

namespace {

using namespace bazvik;  // NOLINT

// Australia with one station that cty.dat places of its own (Perth's position).
constexpr std::string_view kCty =
    "Australia:                30:  59:  OC:  -23.70:  -132.33:   -10.0:  VK:\n"
    "    VK,=VK6ABC<-31.95/-115.86>;\n";

const CallResolver& Resolver() {
  static const CallResolver resolver = [] {
    Result<CtyFile> parsed = ParseCtyFile(kCty);
    EXPECT_TRUE(parsed.ok()) << (parsed ? "" : parsed.error().Text());
    return CallResolver(parsed ? std::move(*parsed) : CtyFile{});
  }();
  return resolver;
}

constexpr GeoPoint kCentre{-23.70, -132.33};
constexpr GeoPoint kEntry{-31.95, -115.86};
constexpr GeoPoint kPerth{-31.95, -115.85};  // zone.tab's place of Australia/Perth

DxZone Zone(ZoneRule rule, std::optional<GeoPoint> place) {
  DxZone zone;
  zone.name = "Australia/Perth";
  zone.rule = rule;
  zone.place = place;
  return zone;
}

void ExpectAt(const StationPlace& place, const GeoPoint& point) {
  EXPECT_DOUBLE_EQ(place.point.latitude, point.latitude);
  EXPECT_DOUBLE_EQ(place.point.longitude, point.longitude);
}

TEST(StationPlace, ALocatorPlacesTheStationFromASquareOnAndAFieldAloneDoesNot) {
  const struct {
    const char* locator;
    PlaceSource source;
    const char* kept;  // the locator as it placed the station
  } rows[] = {
      {"", PlaceSource::kEntity, ""},
      {"QF", PlaceSource::kEntity, ""},  // a field: 20 x 10 degrees, no better than the entity
      {"qf", PlaceSource::kEntity, ""},
      {"QF5", PlaceSource::kEntity, ""},  // no locator
      {"ZZ99", PlaceSource::kEntity, ""},
      {"QF56", PlaceSource::kLocator, "QF56"},
      {"qf56", PlaceSource::kLocator, "qf56"},
      {" OF78ab ", PlaceSource::kLocator, "OF78ab"},
      {"OF78ab12", PlaceSource::kLocator, "OF78ab12"},
      {"OF78ab12cd", PlaceSource::kLocator, "OF78ab12cd"},
      {"OF78ab12cde", PlaceSource::kEntity, ""},
  };
  const CallAnswer answer = Resolver().Resolve("VK2XYZ");
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string("'") + row.locator + "'");
    const StationPlace place = PlaceStation(answer, row.locator);
    EXPECT_EQ(place.source, row.source);
    EXPECT_EQ(place.locator, row.kept);
    ExpectAt(place, row.source == PlaceSource::kLocator ? *LocatorCentre(row.kept) : kCentre);
    // A station known by nothing but its locator follows the same rule.
    EXPECT_EQ(PlaceByLocator(row.locator).placed(), row.source == PlaceSource::kLocator);
  }
}

TEST(StationPlace, TheMostSpecificPlaceKnownWins) {
  const DxZone callArea = Zone(ZoneRule::kCallArea, kPerth);
  const DxZone byPosition = Zone(ZoneRule::kEntityPosition, kPerth);
  const DxZone unlisted = Zone(ZoneRule::kCallArea, std::nullopt);
  const struct {
    const char* call;
    const char* locator;
    const DxZone* zone;
    PlaceSource source;
    GeoPoint point;
    const char* text;
  } rows[] = {
      {"VK6ABC", "QF56", &callArea, PlaceSource::kLocator, *LocatorCentre("QF56"), "locator QF56"},
      {"VK6ABC", "", &callArea, PlaceSource::kEntry, kEntry, "position of the entry"},
      {"VK6ABC", "", nullptr, PlaceSource::kEntry, kEntry, "position of the entry"},
      {"VK6XYZ", "", &callArea, PlaceSource::kZone, kPerth, "place of the zone Australia/Perth"},
      {"VK6XYZ", "QF", &callArea, PlaceSource::kZone, kPerth, "place of the zone Australia/Perth"},
      // A zone found from the entity's position, or one zone.tab does not list, says no more
      // than the entity.
      {"VK6XYZ", "", &byPosition, PlaceSource::kEntity, kCentre, "centre of the entity"},
      {"VK6XYZ", "", &unlisted, PlaceSource::kEntity, kCentre, "centre of the entity"},
      {"VK6XYZ", "", nullptr, PlaceSource::kEntity, kCentre, "centre of the entity"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.call) + " '" + row.locator + "'");
    const StationPlace place = PlaceStation(Resolver().Resolve(row.call), row.locator, row.zone);
    EXPECT_EQ(place.source, row.source);
    EXPECT_EQ(place.Text(), row.text);
    ExpectAt(place, row.point);
  }
}

TEST(StationPlace, ACallOfNoEntityIsPlacedByItsLocatorOrNotAtAll) {
  const CallAnswer none = Resolver().Resolve("G4ABC");
  ASSERT_EQ(none.entity, nullptr);
  const StationPlace unplaced = PlaceStation(none, "IO");
  EXPECT_FALSE(unplaced.placed());
  EXPECT_EQ(unplaced.Text(), "");
  const StationPlace bySquare = PlaceStation(none, "IO91");
  EXPECT_EQ(bySquare.source, PlaceSource::kLocator);
  ExpectAt(bySquare, *LocatorCentre("IO91"));
}

}  // namespace
