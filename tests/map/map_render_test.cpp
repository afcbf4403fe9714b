// SPDX-License-Identifier: MIT
// The map as painted, read back pixel by pixel (offscreen): land and sea where the land outline
// says they are, for homes north, south and east, Madrid (whose antipode is in New Zealand) and
// the poles; the target marker where the great circle puts it; day at the subsolar point and night
// opposite it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/great_circle.h"
#include "core/maidenhead_locator.h"
#include "core/solar_position.h"
#include "map/azimuthal_projection.h"
#include "map/land_outline.h"
#include "map/map_layout.h"
#include "map/map_renderer.h"
#include "map/map_style.h"

namespace bazvik {
namespace {

constexpr int kSide = 800;                                     // pixels of the test pictures
constexpr double kHalfCircumferenceMiles = 180 * 60 * 1.1508;  // the great circle's figures
constexpr int kWindow = 3;
constexpr int kHiddenByHomeMiles =
    500;  // a target this near home lies under its marker  // pixels each side of a sampled point:
          // lines are thinner than that

QImage Render(const MapScene& scene, MapRenderer& renderer) {
  QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.Paint(painter, QRectF(0, 0, kSide, kSide), scene);
  return image;
}

QImage Render(const MapScene& scene) {
  MapRenderer renderer;
  return Render(scene, renderer);
}

// The colour most pixels of the window round `at` have: the ground under thin lines and labels.
QRgb GroundAt(const QImage& image, QPointF at) {
  std::map<QRgb, int> counts;
  const int x0 = static_cast<int>(std::lround(at.x()));
  const int y0 = static_cast<int>(std::lround(at.y()));
  for (int y = y0 - kWindow; y <= y0 + kWindow; ++y) {
    for (int x = x0 - kWindow; x <= x0 + kWindow; ++x) {
      if (image.rect().contains(x, y)) ++counts[image.pixel(x, y) | 0xff000000u];
    }
  }
  QRgb best = 0;
  int most = 0;
  for (const auto& [colour, count] : counts) {
    if (count > most) {
      best = colour;
      most = count;
    }
  }
  return best;
}

// Lightness below that of the darker ground by more than this is a line, not ground.
constexpr int kDarkerThanGround = 6;
const int kDarkestGround = std::min(map_style::kLand.lightness(), map_style::kSea.lightness());

// Whether the window round `at` shows land (true) or sea (false) and nothing else but thin lines
// of other colours; nothing when it holds both, or a coastline.
std::optional<bool> UniformGround(const QImage& image, QPointF at) {
  int land = 0;
  int sea = 0;
  const int x0 = static_cast<int>(std::lround(at.x()));
  const int y0 = static_cast<int>(std::lround(at.y()));
  for (int y = y0 - kWindow; y <= y0 + kWindow; ++y) {
    for (int x = x0 - kWindow; x <= x0 + kWindow; ++x) {
      const QRgb pixel = image.pixel(x, y) | 0xff000000u;
      if (pixel == map_style::kLand.rgb()) ++land;
      if (pixel == map_style::kSea.rgb()) ++sea;
      // A coastline, antialiased or not, is darker than both grounds; so is a distance ring.
      if (QColor(pixel).lightness() + kDarkerThanGround < kDarkestGround) return std::nullopt;
    }
  }
  if ((land > 0) == (sea > 0)) return std::nullopt;
  return land > 0;
}

struct Place {
  const char* name;
  GeoPoint position;
};

const Place kHomes[] = {
    {"FN31 (north)", *LocatorCentre("FN31")},
    {"QF56 Sydney (south)", *LocatorCentre("QF56")},
    {"PM95 Tokyo (east)", *LocatorCentre("PM95")},
    {"IN80 Madrid", *LocatorCentre("IN80")},
    {"North Pole", {90, 0}},
    {"South Pole", {-90, 0}},
};

struct KnownPlace {
  const char* name;
  GeoPoint position;
  bool land;
};

const KnownPlace kKnownPlaces[] = {
    {"Sahara", {23, -13}, true},
    {"Siberia", {62, -100}, true},
    {"central Australia", {-25, -134}, true},
    {"Amazonia", {-8, 60}, true},
    {"Canada", {58, 110}, true},
    {"East Antarctica", {-80, -60}, true},
    {"North Island", {-39.0, -175.3}, true},
    {"mid-Pacific", {0, 150}, false},
    {"North Pacific", {35, -170}, false},
    {"South Atlantic", {-30, 15}, false},
    {"North Atlantic", {35, 40}, false},
    {"Indian Ocean", {-30, -80}, false},
    {"Arctic Ocean", {86, 0}, false},
};

// How far from the antipode a place must be for the window round it to be all its own.
constexpr double kTooNearTheRimDegrees = 8;

TEST(MapRenderTest, KnownLandAndSeaComeOutInTheirColours) {
  for (const Place& home : kHomes) {
    MapScene scene;
    scene.home = home.position;
    const QImage image = Render(scene);
    const AzimuthalProjection projection(home.position);
    for (const KnownPlace& place : kKnownPlaces) {
      const double distance = projection.PolarOf(VectorOf(place.position)).distance;
      if (distance > (180 - kTooNearTheRimDegrees) * kRadiansPerDegree) continue;
      const QPointF at = ProjectToMap(QRectF(0, 0, kSide, kSide), scene, place.position);
      const QRgb expected = (place.land ? map_style::kLand : map_style::kSea).rgb();
      EXPECT_EQ(GroundAt(image, at), expected)
          << place.name << " from " << home.name << " at " << at.x() << ", " << at.y();
    }
  }
}

// Every point of a grid over the disc, read back to its place, is drawn in the colour that the
// land outline gives that place: no land smeared across the disc, no stray fill or chord, for
// homes whose antipode lies on land (Madrid's in New Zealand, the North Pole's in Antarctica) as
// for the others. Points by a coastline, where the window holds both colours, are left out.
// The point of the land outline nearest a place: a point on a coastline.
GeoPoint CoastNear(const LandOutline& land, GeoPoint place) {
  const SphereVector target = VectorOf(place);
  SphereVector best;
  double nearest = 10;
  for (const SphereRing& ring : land.rings) {
    for (const SphereVector& point : ring.points) {
      const double angle = AngleBetween(point, target);
      if (angle < nearest) {
        nearest = angle;
        best = point;
      }
    }
  }
  return GeoPointOf(best);
}

GeoPoint Antipode(GeoPoint place) {
  return {-place.latitude, place.longitude - 180};
}

TEST(MapRenderTest, TheWholeDiscAgreesWithTheLand) {
  const Result<const LandOutline*> land = BundledLandOutline(LandDetail::kMedium);
  ASSERT_TRUE(land.ok());
  // Besides the homes of every test, homes whose antipode lies inland in New Zealand (a home in
  // Spain), on New Zealand's coast at Wellington and on the coast of Antarctica: the rings round
  // them are cut at the rim and closed along it.
  std::vector<Place> homes(std::begin(kHomes), std::end(kHomes));
  homes.push_back({"Spain, antipode inland in New Zealand", {39.0, 4.7}});
  homes.push_back(
      {"antipode on the coast at Wellington", Antipode(CoastNear(**land, {-41.3, -174.8}))});
  homes.push_back({"antipode on the coast of Antarctica", Antipode(CoastNear(**land, {-70, -10}))});
  constexpr int kGridStep = 19;  // pixels between the sampled points
  constexpr double kAllowedDisagreement = 0.01;
  for (const Place& home : homes) {
    MapScene scene;
    scene.home = home.position;
    const QImage image = Render(scene);
    const MapLayout layout = LayoutMap(QRectF(0, 0, kSide, kSide), scene);
    int compared = 0;
    int disagreeing = 0;
    for (int y = kGridStep / 2; y < kSide; y += kGridStep) {
      for (int x = kGridStep / 2; x < kSide; x += kGridStep) {
        const QPointF point(x, y);
        const QPointF offset = point - layout.centre;
        if (std::hypot(offset.x(), offset.y()) > layout.radius * 0.97) continue;
        const std::optional<GeoPoint> place =
            PointToPosition(QRectF(0, 0, kSide, kSide), scene, point);
        ASSERT_TRUE(place.has_value());
        const std::optional<bool> drawnLand = UniformGround(image, point);
        if (!drawnLand) continue;  // by a coastline
        ++compared;
        if (*drawnLand != IsOnLand(**land, *place)) {
          ++disagreeing;
          ADD_FAILURE() << home.name << ": " << x << ", " << y << " (" << place->latitude << ", "
                        << place->longitude << ") drawn as " << (*drawnLand ? "land" : "sea");
          if (disagreeing > 5) return;
        }
      }
    }
    EXPECT_GT(compared, 500) << home.name;
    EXPECT_LE(disagreeing, compared * kAllowedDisagreement) << home.name;
  }
}

// The marker's middle, found from `near` as the middle between the first pixels of its outline
// left and right, and up and down: the paths under the marker do not move it.
QPointF MarkerCentre(const QImage& image, QPointF near) {
  const int x0 = static_cast<int>(std::lround(near.x()));
  const int y0 = static_cast<int>(std::lround(near.y()));
  // The fill is the target's colour; the white outline round it, drawn over the paths, ends it.
  const auto isOutline = [&](int x, int y) {
    const QColor c = image.pixelColor(x, y);
    const QColor fill = map_style::kTarget;
    return std::abs(c.red() - fill.red()) + std::abs(c.green() - fill.green()) +
               std::abs(c.blue() - fill.blue()) >
           60;
  };
  constexpr int kFarthest = 40;
  int left = x0, right = x0, up = y0, down = y0;
  while (x0 - left < kFarthest && !isOutline(left, y0)) --left;
  while (right - x0 < kFarthest && !isOutline(right, y0)) ++right;
  while (y0 - up < kFarthest && !isOutline(x0, up)) --up;
  while (down - y0 < kFarthest && !isOutline(x0, down)) ++down;
  return {(left + right) / 2.0 + 0.5, (up + down) / 2.0 + 0.5};
}

TEST(MapRenderTest, TheTargetMarkerLiesWhereHeadingAndDistancePutIt) {
  const Place targets[] = {
      {"Tokyo", {35.7, -139.7}},
      {"Cape Town", {-33.9, -18.4}},
      {"Anchorage", {61.2, 149.9}},
      {"Sao Paulo", {-23.5, 46.6}},
  };
  for (const Place& home : kHomes) {
    if (std::abs(home.position.latitude) == 90) continue;  // every heading at once
    MapRenderer renderer;
    for (const Place& target : targets) {
      SCOPED_TRACE(std::string(home.name) + " to " + target.name);
      MapScene scene;
      scene.home = home.position;
      scene.target = target.position;
      const QImage image = Render(scene, renderer);
      const QRectF bounds(0, 0, kSide, kSide);
      const MapLayout layout = LayoutMap(bounds, scene);
      // Where the great circle of core puts it: its heading rounded to whole degrees and its
      // distance cut to whole miles, so the allowance is a pixel plus what those roundings move.
      const HeadingAndDistanceResult path = HeadingAndDistance(home.position, target.position);
      if (path.distance < kHiddenByHomeMiles) continue;  // under the home's marker
      const double radius = layout.radius * (path.distance + 0.5) / kHalfCircumferenceMiles;
      const double heading = path.heading * kRadiansPerDegree;
      const QPointF expected =
          layout.centre + QPointF(radius * std::sin(heading), -radius * std::cos(heading));
      const double allowance =
          1 + radius * 0.5 * kRadiansPerDegree + layout.radius * 0.5 / kHalfCircumferenceMiles;
      const QPointF projected = ProjectToMap(bounds, scene, target.position);
      EXPECT_LE(std::hypot(projected.x() - expected.x(), projected.y() - expected.y()), allowance);
      const QPointF drawn = MarkerCentre(image, projected);
      EXPECT_LE(std::hypot(drawn.x() - projected.x(), drawn.y() - projected.y()), 1.0)
          << "drawn at " << drawn.x() << ", " << drawn.y() << "; projected " << projected.x()
          << ", " << projected.y();
      EXPECT_EQ(
          QColor(image.pixel(static_cast<int>(projected.x()), static_cast<int>(projected.y())))
              .rgb(),
          map_style::kTarget.rgb());
    }
  }
}

// At the March equinox of 2026 (20 March, 14:46 UTC) the sun stands over the equator: the point
// under it is in daylight, drawn in the plain colour of its ground, and the point opposite is in
// the night, darker than that colour.
TEST(MapRenderTest, AtTheEquinoxTheSubsolarPointIsInDayAndItsAntipodeInNight) {
  using namespace std::chrono;
  const sys_seconds equinox = sys_days{2026y / March / 20} + 14h + 46min;
  const Result<SolarPosition> sun = SolarPositionAt(equinox);
  ASSERT_TRUE(sun.ok());
  ASSERT_NEAR(sun->declination, 0, 0.05);
  const GeoPoint subsolar = sun->subsolarPoint;
  const GeoPoint antisolar{-subsolar.latitude, subsolar.longitude - 180};
  const Result<const LandOutline*> land = BundledLandOutline(LandDetail::kMedium);
  ASSERT_TRUE(land.ok());
  // Homes from which both points lie well inside the disc.
  const Place homes[] = {
      {"FN31", *LocatorCentre("FN31")},
      {"IN80 Madrid", *LocatorCentre("IN80")},
      {"North Pole", {90, 0}},
      {"QF56 Sydney", *LocatorCentre("QF56")},
  };
  for (const Place& home : homes) {
    SCOPED_TRACE(home.name);
    MapScene scene;
    scene.home = home.position;
    scene.instant = equinox;
    const QImage image = Render(scene);
    const QRectF bounds(0, 0, kSide, kSide);
    const auto plain = [&](GeoPoint place) {
      return (IsOnLand(**land, place) ? map_style::kLand : map_style::kSea).rgb();
    };
    EXPECT_EQ(GroundAt(image, ProjectToMap(bounds, scene, subsolar)), plain(subsolar));
    const QColor night(GroundAt(image, ProjectToMap(bounds, scene, antisolar)));
    const QColor day(plain(antisolar));
    EXPECT_LT(night.lightness() + 40, day.lightness())
        << "night " << night.name().toStdString() << ", day " << day.name().toStdString();
  }
}

// Each mark lies where the projection puts its place, in its kind's colour, with land, sea and
// night alike under it; a sector's count is a badge inside the rim at the sector's middle.
TEST(MapRenderTest, TheLogsMarksAndTheSectorCountsShowInTheirColours) {
  using namespace std::chrono;
  const struct {
    const char* name;
    GeoPoint place;
    MapMarkKind kind;
    QColor colour;
  } marks[] = {
      {"not worked, at sea", {-51.63, 58.72}, MapMarkKind::kNotWorked, map_style::kNotWorkedMark},
      {"worked, on land", {37.53, 91.67}, MapMarkKind::kWorked, map_style::kWorkedMark},
      {"confirmed, on land", {35.7, -139.7}, MapMarkKind::kConfirmed, map_style::kConfirmedMark},
      {"needed and heard", {-33.9, -18.4}, MapMarkKind::kNeededHeard, map_style::kNeededHeardMark},
  };
  MapScene scene;
  scene.home = *LocatorCentre("JO62");
  scene.instant = sys_days{2026y / December / 21} + 0h;  // night over much of the map
  const QImage without = Render(scene);
  for (const auto& mark : marks) scene.marks.push_back({mark.place, mark.kind});
  scene.sectorCounts = {0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 2};
  const QImage with = Render(scene);
  const QRectF bounds(0, 0, kSide, kSide);
  for (const auto& mark : marks) {
    SCOPED_TRACE(mark.name);
    const QPoint at = ProjectToMap(bounds, scene, mark.place).toPoint();
    EXPECT_EQ(with.pixelColor(at).rgb(), mark.colour.rgb());
    EXPECT_NE(without.pixelColor(at).rgb(), mark.colour.rgb());
  }
  // The badges: south (sector 6) and north-north-west (sector 11); none where the count is 0.
  const MapLayout layout = LayoutMap(bounds, scene);
  const auto badgeEdge = [&](double degrees) {
    // Just inside the badge's edge, clear of its number.
    const double angle = degrees * kRadiansPerDegree;
    const double distance = layout.radius * 0.86 - layout.fontPixels * 0.55;
    return (layout.centre + QPointF(std::sin(angle) * distance, -std::cos(angle) * distance))
        .toPoint();
  };
  EXPECT_EQ(with.pixelColor(badgeEdge(180)).rgb(), map_style::kNeededHeardMark.rgb());
  EXPECT_EQ(with.pixelColor(badgeEdge(330)).rgb(), map_style::kNeededHeardMark.rgb());
  EXPECT_NE(with.pixelColor(badgeEdge(90)).rgb(), map_style::kNeededHeardMark.rgb());
  EXPECT_EQ(with.pixelColor(badgeEdge(90)), without.pixelColor(badgeEdge(90)));
}

// The land is projected once per home and size, and the night once per instant: pictures drawn
// with what is kept are those a fresh renderer draws, after any change of target, heading,
// instant, home or size and back.
TEST(MapRenderTest, WhatIsKeptDrawsTheSamePictureAsAFreshRenderer) {
  using namespace std::chrono;
  MapRenderer kept;
  MapScene scene;
  scene.home = *LocatorCentre("JO62");
  scene.target = GeoPoint{-33.9, -18.4};
  scene.instant = sys_days{2026y / June / 21} + 12h;
  const QImage first = Render(scene, kept);
  EXPECT_EQ(first, Render(scene));

  scene.rotatorHeading = 120;
  scene.wantedHeading = 200;
  EXPECT_EQ(Render(scene, kept), Render(scene));
  scene.instant = sys_days{2026y / June / 21} + 18h;
  const QImage evening = Render(scene, kept);
  EXPECT_EQ(evening, Render(scene));
  EXPECT_NE(evening, first);
  scene.home = *LocatorCentre("QF56");
  EXPECT_EQ(Render(scene, kept), Render(scene));
  scene.instant.reset();
  EXPECT_EQ(Render(scene, kept), Render(scene));

  scene.home = *LocatorCentre("JO62");
  scene.instant = sys_days{2026y / June / 21} + 12h;
  scene.rotatorHeading.reset();
  scene.wantedHeading.reset();
  EXPECT_EQ(Render(scene, kept), first);
}

}  // namespace
}  // namespace bazvik
