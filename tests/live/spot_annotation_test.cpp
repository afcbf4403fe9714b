// SPDX-License-Identifier: MIT
// Annotation on the bundled cty.dat: the entity and paths of a spot's DX call, the DX station's
// own locator taking the entity's place where it gave one (decode, status), the spotter's locator
// never doing so, and the sun at the place that was used.
#include "live/spot_annotation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/maidenhead_locator.h"
#include "core/number_text.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

using namespace std::chrono_literals;  // NOLINT(google-build-using-namespace)

const HomeLocation kHome{39.0, 77.0};  // Maryland: latitude north, longitude WEST positive
// 03:00 UTC at midsummer: noon in Japan, night on the east coast of North America.
constexpr std::chrono::sys_seconds kJapanNoon{std::chrono::sys_days{2026y / 6 / 21} + 3h};

const CallResolver& Resolver() {
  static const std::unique_ptr<CallResolver> resolver = [] {
    std::ifstream in(BAZVIK_CTY_DAT, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    Result<CtyFile> parsed = ParseCtyFile(text);
    EXPECT_TRUE(parsed.ok());
    return std::make_unique<CallResolver>(std::move(parsed).value());
  }();
  return *resolver;
}

TEST(SpotAnnotation, ASpotIsPlacedAtItsEntityNeverAtTheSpottersLocator) {
  const SpotAnnotator annotator(Resolver(), kHome);
  const std::optional<DxSpot> spot =
      ReadSpotLine("DX de W3LPL:     14025.0  VP8LP        CW 12 dB      1234Z FM19");
  ASSERT_TRUE(spot.has_value());
  ASSERT_EQ(spot->spotterLocator, "FM19");
  const SpotAnnotation a = annotator.Annotate(*spot, kJapanNoon);
  ASSERT_NE(a.answer.entity, nullptr);
  EXPECT_EQ(a.answer.entity->name, "Falkland Islands");
  EXPECT_EQ(a.position, DxPosition::kEntity);
  EXPECT_EQ(a.PositionText(), "entity");
  EXPECT_EQ(a.locator, "");
  EXPECT_EQ(a.place.latitude, TextToReal(a.answer.latitude()));
  EXPECT_EQ(a.place.longitude, TextToReal(a.answer.longitude()));
  const GreatCirclePaths expected =
      ShortAndLongPath(HomeAsDisplayed(kHome), a.place, DistanceUnit::kMiles);
  EXPECT_EQ(a.paths.shortPath.heading, expected.shortPath.heading);
  EXPECT_EQ(a.paths.shortPath.distance, expected.shortPath.distance);
  EXPECT_EQ(a.paths.longPath.distance, expected.longPath.distance);
  // South by a little east from Maryland, some 6,000 miles.
  EXPECT_GT(a.paths.shortPath.heading, 150);
  EXPECT_LT(a.paths.shortPath.heading, 180);
  EXPECT_GT(a.paths.shortPath.distance, 5500);
  EXPECT_LT(a.paths.shortPath.distance, 6500);
}

// The DX station's own locator decides heading, distance and sun, and the answer says so: a
// Japanese call with a North American locator is in the night there while Japan has noon.
TEST(SpotAnnotation, TheDxStationsOwnLocatorTakesTheEntitysPlace) {
  const SpotAnnotator annotator(Resolver(), kHome, DistanceUnit::kKilometres);
  const SpotAnnotation byEntity = annotator.Annotate("JA1ABC", "", kJapanNoon);
  EXPECT_EQ(byEntity.answer.entity->name, "Japan");
  EXPECT_EQ(byEntity.position, DxPosition::kEntity);
  ASSERT_TRUE(byEntity.sun.has_value());
  EXPECT_EQ(*byEntity.sun, SunState::kDay);

  const SpotAnnotation byLocator = annotator.Annotate("JA1ABC", "FN31", kJapanNoon);
  EXPECT_EQ(byLocator.answer.entity->name, "Japan");
  EXPECT_EQ(byLocator.position, DxPosition::kLocator);
  EXPECT_EQ(byLocator.PositionText(), "locator");
  EXPECT_EQ(byLocator.locator, "FN31");
  const GeoPoint fn31 = *LocatorCentre("FN31");
  EXPECT_EQ(byLocator.place.latitude, fn31.latitude);
  EXPECT_EQ(byLocator.place.longitude, fn31.longitude);
  ASSERT_TRUE(byLocator.sun.has_value());
  EXPECT_EQ(*byLocator.sun, SunState::kNight);
  const GreatCirclePaths expected =
      ShortAndLongPath(HomeAsDisplayed(kHome), fn31, DistanceUnit::kKilometres);
  EXPECT_EQ(byLocator.paths.shortPath.distance, expected.shortPath.distance);
  EXPECT_LT(byLocator.paths.shortPath.distance, 600);  // Maryland to Connecticut

  // A field alone, or no locator at all, leaves the entity's centre.
  EXPECT_EQ(annotator.Annotate("JA1ABC", "FN", kJapanNoon).position, DxPosition::kEntity);
  EXPECT_EQ(annotator.Annotate("JA1ABC", "XX99", kJapanNoon).position, DxPosition::kEntity);
}

TEST(SpotAnnotation, DecodesArePlacedByTheLocatorTheyCarry) {
  const SpotAnnotator annotator(Resolver(), kHome);
  const struct {
    const char* message;
    const char* entity;
    DxPosition position;
    const char* locator;
  } cases[] = {
      {"CQ VP8LP GD18", "Falkland Islands", DxPosition::kLocator, "GD18"},
      {"CQ DX JA1XYZ PM95", "Japan", DxPosition::kLocator, "PM95"},
      {"CQ POTA W1AW FN31", "United States", DxPosition::kLocator, "FN31"},
      {"N0CALL VP8LP -12", "Falkland Islands", DxPosition::kEntity, ""},
      {"N0CALL VP8LP RR73", "Falkland Islands", DxPosition::kEntity, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    WsjtxDecode decode;
    decode.message = c.message;
    const std::optional<SpotAnnotation> a = annotator.Annotate(decode, kJapanNoon);
    ASSERT_TRUE(a.has_value());
    ASSERT_NE(a->answer.entity, nullptr);
    EXPECT_EQ(a->answer.entity->name, c.entity);
    EXPECT_EQ(a->position, c.position);
    EXPECT_EQ(a->locator, c.locator);
  }
  WsjtxDecode freeText;
  freeText.message = "TNX 73 GL";
  EXPECT_FALSE(annotator.Annotate(freeText, kJapanNoon).has_value());
}

TEST(SpotAnnotation, StatusIsPlacedByItsDxGrid) {
  const SpotAnnotator annotator(Resolver(), kHome);
  WsjtxStatus status;
  EXPECT_FALSE(annotator.Annotate(status, kJapanNoon).has_value());
  status.dxCall = "VP8LP";
  status.dxGrid = "GD18";
  const std::optional<SpotAnnotation> a = annotator.Annotate(status, kJapanNoon);
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a->position, DxPosition::kLocator);
  EXPECT_EQ(a->place.latitude, LocatorCentre("GD18")->latitude);
  status.dxGrid.clear();
  EXPECT_EQ(annotator.Annotate(status, kJapanNoon)->position, DxPosition::kEntity);
}

TEST(SpotAnnotation, AStatusCallThatCannotBeACallsignIsNeverResolvedOrPlaced) {
  const SpotAnnotator annotator(Resolver(), kHome);
  // Each of these would resolve to an entity by its prefix; the grid alone would place it.
  const std::string calls[] = {std::string(1000, 'K') + "1ABC", "W1AW W1AW", "W1AW\x1b[2J",
                               "K1ABC-5",
                               "W\xc3\xa9"
                               "1AW"};
  for (const std::string& call : calls) {
    SCOPED_TRACE(call.substr(0, 20));
    WsjtxStatus status;
    status.dxCall = call;
    status.dxGrid = "FN31";
    EXPECT_FALSE(annotator.Annotate(status, kJapanNoon).has_value());
  }
}

TEST(SpotAnnotation, ACallOfNoEntityHasNoPositionUnlessItGaveALocator) {
  const SpotAnnotator annotator(Resolver(), kHome);
  const SpotAnnotation maritime = annotator.Annotate("G4ABC/MM", "", kJapanNoon);
  EXPECT_EQ(maritime.answer.entity, nullptr);
  EXPECT_EQ(maritime.position, DxPosition::kNone);
  EXPECT_EQ(maritime.PositionText(), "");
  EXPECT_FALSE(maritime.sun.has_value());
  EXPECT_EQ(maritime.paths.shortPath.distance, 0);

  const SpotAnnotation placed = annotator.Annotate("G4ABC/MM", "HH50", kJapanNoon);
  EXPECT_EQ(placed.position, DxPosition::kLocator);
  EXPECT_TRUE(placed.sun.has_value());
  EXPECT_GT(placed.paths.shortPath.distance, 0);
}

TEST(SpotAnnotation, SunStatesHaveTheirWords) {
  EXPECT_EQ(SunStateText(SunState::kDay), "day");
  EXPECT_EQ(SunStateText(SunState::kDawn), "grey line");
  EXPECT_EQ(SunStateText(SunState::kDusk), "grey line");
  EXPECT_EQ(SunStateText(SunState::kNight), "night");
}

}  // namespace
