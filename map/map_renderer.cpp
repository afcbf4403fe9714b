// SPDX-License-Identifier: MIT
// The map, painted in layers from the bottom: paper, sea disc, land, coastline, graticule,
// distance rings, night, rim with its bearings, the log's marks and the rim's counts of needed
// stations, paths, markers, needles, title.
#include "map/map_renderer.h"

#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QPolygonF>
#include <cmath>
#include <vector>

#include "core/solar_position.h"
#include "map/azimuthal_projection.h"
#include "map/map_style.h"

namespace bazvik {

namespace {

using namespace map_style;

// A map drawn with a radius of fewer device pixels than this gets the 1:110m land.
constexpr double kCoarseLandBelowPixels = 220;
// How closely drawn chords follow the curves, in device pixels; finer for vector output, which
// may be printed or enlarged.
constexpr double kRasterTolerancePixels = 0.3;
constexpr double kVectorTolerancePixels = 0.3;
// Half of the Earth's circumference, by the great circle's figures (180 degrees of 60 nautical
// miles of 1.1508 statute miles): the distance of the rim.
constexpr double kHalfCircumferenceMiles = 180 * 60 * 1.1508;
// Points of a small circle of the sun's elevation.
constexpr int kSunCirclePoints = 360;
// The lengths of marks and needles, in label text heights or in parts of the radius.
constexpr double kLongTick = 0.7;           // text heights
constexpr double kShortTick = 0.35;         // text heights
constexpr double kLabelDistance = 1.35;     // from the rim to a label's middle, text heights
constexpr double kNeedleLength = 0.92;      // radius
constexpr double kMarkerRadius = 0.28;      // text heights
constexpr double kEntityMarkRadius = 0.2;   // text heights
constexpr double kHeardMarkRadius = 0.42;   // text heights: half the diagonal of its diamond
constexpr double kSectorCountAt = 0.86;     // radius: where a sector's count is drawn
constexpr double kSectorBadgeRadius = 0.7;  // text heights

// A map with a smaller radius (pixels) has its distance rings unlabelled: the labels would crowd.
constexpr double kLabelledRingsFromRadius = 180;
// A distance ring nearer the rim than this part of its radius is left out (20,000 km against
// the rim's 20,004).
constexpr double kLastRingOfRim = 0.98;

// Meridians and parallels on the sphere, once.
const std::vector<SphereRing>& GraticuleLines() {
  static const std::vector<SphereRing> lines = [] {
    std::vector<SphereRing> all;
    constexpr int kStep = static_cast<int>(kGraticuleStepDegrees);
    for (int longitude = -180; longitude < 180; longitude += kStep) {
      SphereRing meridian;
      meridian.closed = false;
      for (int latitude = -90 + kStep; latitude <= 90 - kStep; ++latitude) {
        meridian.points.push_back(
            VectorOf({static_cast<double>(latitude), static_cast<double>(longitude)}));
      }
      all.push_back(std::move(meridian));
    }
    for (int latitude = -90 + kStep; latitude < 90; latitude += kStep) {
      SphereRing parallel;
      for (int longitude = -180; longitude < 180; ++longitude) {
        parallel.points.push_back(
            VectorOf({static_cast<double>(latitude), static_cast<double>(longitude)}));
      }
      all.push_back(std::move(parallel));
    }
    return all;
  }();
  return lines;
}

// The small circle of places `radius` radians from `centre`, as a ring.
SphereRing SmallCircle(SphereVector centre, double radius) {
  const SphereVector pole =
      std::abs(centre.z) < 0.9 ? SphereVector{0, 0, 1} : SphereVector{1, 0, 0};
  const SphereVector u = Normalised(Cross(centre, pole));
  const SphereVector v = Cross(centre, u);
  SphereRing ring;
  for (int i = 0; i < kSunCirclePoints; ++i) {
    const double angle = 2 * kPi * i / kSunCirclePoints;
    ring.points.push_back(
        Normalised(centre * std::cos(radius) +
                   (u * std::cos(angle) + v * std::sin(angle)) * std::sin(radius)));
  }
  return ring;
}

bool PaintsPixels(QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  return engine != nullptr && engine->type() == QPaintEngine::Raster &&
         painter.transform().type() <= QTransform::TxTranslate;
}

QFont LabelFont(double pixels, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  font.setBold(bold);
  return font;
}

QPointF AtBearing(const MapLayout& layout, double degrees, double distance) {
  const double angle = degrees * kRadiansPerDegree;
  return layout.centre + QPointF(std::sin(angle) * distance, -std::cos(angle) * distance);
}

QPen CosmeticPen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine) {
  QPen pen(colour, width, style, Qt::RoundCap, Qt::RoundJoin);
  pen.setCosmetic(true);
  return pen;
}

// Everything that depends only on the home, the size and the unit.
void PaintBackground(QPainter& painter, const MapLayout& layout, const ProjectedRegion& land,
                     const QPainterPath& graticule, DistanceUnit unit) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  const double r = layout.radius;
  const double line = std::max(0.6, layout.fontPixels / 12);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kSea);
  painter.drawEllipse(layout.centre, r, r);

  painter.save();
  painter.translate(layout.centre);
  // The land is filled without antialiasing: its tens of thousands of points would make the
  // antialiasing rasteriser go over the whole outline once per band of the picture (seconds
  // instead of milliseconds), and the antialiased coastline drawn over the edge hides its steps.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(kLand);
  painter.drawPath(land.fill);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::NoBrush);
  // One device pixel: the raster engine's fast line drawing takes cosmetic pens up to that width
  // only; a wider pen would be outlined and filled, seconds for a coastline this long.
  painter.setPen(CosmeticPen(kCoast, 1));
  painter.drawPath(land.outline);
  painter.setPen(CosmeticPen(kGraticule, std::min(1.0, line * 0.7)));
  painter.drawPath(graticule);
  painter.restore();

  // Distance rings, labelled along the bearing of 15 degrees where few other lines run.
  const bool miles = unit == DistanceUnit::kMiles;
  const double step = miles ? kRingStepMiles : kRingStepKilometres;
  const double rim = miles ? kHalfCircumferenceMiles : kHalfCircumferenceMiles * kKilometresPerMile;
  painter.setFont(LabelFont(layout.fontPixels * 0.75));
  const bool labelRings = r >= kLabelledRingsFromRadius;
  for (double distance = step; distance < rim * kLastRingOfRim; distance += step) {
    const double ringRadius = r * distance / rim;
    painter.setPen(CosmeticPen(kDistanceRing, line * 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(layout.centre, ringRadius, ringRadius);
    if (!labelRings) continue;
    painter.setPen(kDistanceRing.darker(160));
    const QString text = QString::number(static_cast<int>(distance)) +
                         (miles ? QStringLiteral(" mi") : QStringLiteral(" km"));
    painter.drawText(AtBearing(layout, 15, ringRadius) + QPointF(2, -2), text);
  }

  // The rim, its marks every 10 degrees and its labels every 30: N, 30, 60, E, ...
  painter.setPen(CosmeticPen(kRim, line * 1.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(layout.centre, r, r);
  painter.setFont(LabelFont(layout.fontPixels));
  for (int bearing = 0; bearing < 360; bearing += kRimTickStepDegrees) {
    const bool labelled = bearing % kRimLabelStepDegrees == 0;
    const double tick = (labelled ? kLongTick : kShortTick) * layout.fontPixels;
    painter.setPen(CosmeticPen(kRim, line));
    painter.drawLine(AtBearing(layout, bearing, r), AtBearing(layout, bearing, r + tick));
    if (!labelled) continue;
    QString text = QString::number(bearing);
    if (bearing == 0) text = QStringLiteral("N");
    if (bearing == 90) text = QStringLiteral("E");
    if (bearing == 180) text = QStringLiteral("S");
    if (bearing == 270) text = QStringLiteral("W");
    const QPointF at = AtBearing(layout, bearing, r + kLabelDistance * layout.fontPixels);
    const double w = layout.fontPixels * 3;
    painter.drawText(QRectF(at.x() - w / 2, at.y() - w / 2, w, w), Qt::AlignCenter, text);
  }
}

// The grey line and the night beyond it, over whatever is drawn, the disc's centre at `centre`.
void PaintNight(QPainter& painter, const MapRenderer::NightShade& night, QPointF centre) {
  painter.save();
  painter.translate(centre);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kTwilightShade);
  painter.drawPath(night.twilight);
  painter.setBrush(kNightShade);
  painter.drawPath(night.night);
  painter.restore();
}

// The target's marker with its short path (a line from home) and its long path (dashed: from
// home the other way to the rim, the antipode, and from the far side of the rim to the target).
// `line` is the width of the thinnest line, in pixels.
void PaintTarget(QPainter& painter, const MapLayout& layout, const GeoPoint& home,
                 const GeoPoint& place, double line) {
  const double r = layout.radius;
  const AzimuthalProjection projection(home);
  const MapPolar polar = projection.PolarOf(VectorOf(place));
  const double bearing = polar.bearing / kRadiansPerDegree;
  const QPointF target = layout.centre + DiscPoint(projection.PlaneOf(place), r);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(CosmeticPen(kTarget, line * 2.2));
  painter.drawLine(layout.centre, target);
  QPen dashed = CosmeticPen(kTarget, line * 1.6, Qt::DashLine);
  dashed.setCapStyle(Qt::FlatCap);
  painter.setPen(dashed);
  painter.drawLine(layout.centre, AtBearing(layout, bearing + 180, r));
  painter.drawLine(target, AtBearing(layout, bearing, r));
  painter.setPen(CosmeticPen(Qt::white, line * 1.2));
  painter.setBrush(kTarget);
  const double marker = kMarkerRadius * layout.fontPixels * 1.4;
  painter.drawEllipse(target, marker, marker);
}

QColor MarkColour(MapMarkKind kind) {
  switch (kind) {
    case MapMarkKind::kNotWorked:
      return kNotWorkedMark;
    case MapMarkKind::kWorked:
      return kWorkedMark;
    case MapMarkKind::kConfirmed:
      return kConfirmedMark;
    case MapMarkKind::kNeededHeard:
      break;
  }
  return kNeededHeardMark;
}

// The marks: a dot at an entity's centre, a diamond at a needed station heard.
void PaintMarks(QPainter& painter, const MapLayout& layout, const GeoPoint& home,
                const std::vector<MapMark>& marks, double line) {
  const AzimuthalProjection projection(home);
  painter.setPen(CosmeticPen(kMarkEdge, line));
  for (const MapMark& mark : marks) {
    const QPointF at = layout.centre + DiscPoint(projection.PlaneOf(mark.place), layout.radius);
    painter.setBrush(MarkColour(mark.kind));
    if (mark.kind == MapMarkKind::kNeededHeard) {
      const double d = kHeardMarkRadius * layout.fontPixels;
      QPolygonF diamond;
      diamond << at + QPointF(0, -d) << at + QPointF(d, 0) << at + QPointF(0, d)
              << at + QPointF(-d, 0);
      painter.drawPolygon(diamond);
    } else {
      const double r = kEntityMarkRadius * layout.fontPixels;
      painter.drawEllipse(at, r, r);
    }
  }
}

// Each sector's count of needed stations, in a badge inside the rim at the sector's middle.
void PaintSectorCounts(QPainter& painter, const MapLayout& layout, const std::vector<int>& counts,
                       double line) {
  if (counts.empty()) return;
  const double step = 360.0 / static_cast<double>(counts.size());
  const double badge = kSectorBadgeRadius * layout.fontPixels;
  painter.setFont(LabelFont(layout.fontPixels, true));
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] <= 0) continue;
    const QPointF at =
        AtBearing(layout, step * static_cast<double>(i), layout.radius * kSectorCountAt);
    painter.setPen(CosmeticPen(kMarkEdge, line));
    painter.setBrush(kNeededHeardMark);
    painter.drawEllipse(at, badge, badge);
    painter.setPen(kMarkEdge);
    painter.drawText(QRectF(at.x() - badge, at.y() - badge, 2 * badge, 2 * badge), Qt::AlignCenter,
                     QString::number(counts[i]));
  }
}

// A needle from home towards `degrees` (clockwise from true north) with an arrow head: the
// heading asked for in kWanted, dashed, the rotator's own in kRotator.
void PaintNeedle(QPainter& painter, const MapLayout& layout, double degrees, const QColor& colour,
                 Qt::PenStyle style, double line) {
  const double r = layout.radius;
  const QPointF tip = AtBearing(layout, degrees, r * kNeedleLength);
  painter.setPen(CosmeticPen(colour, line * 2.5, style));
  painter.drawLine(layout.centre, tip);
  const double head = layout.fontPixels * 0.7;
  QPolygonF arrow;
  arrow << AtBearing(layout, degrees, r * kNeedleLength + head)
        << AtBearing(layout, degrees - 3, r * kNeedleLength - head * 0.2)
        << AtBearing(layout, degrees + 3, r * kNeedleLength - head * 0.2);
  painter.setPen(CosmeticPen(colour, line));
  painter.setBrush(colour);
  painter.drawPolygon(arrow);
}

void PaintHome(QPainter& painter, const MapLayout& layout, double line) {
  painter.setPen(CosmeticPen(Qt::white, line * 1.2));
  painter.setBrush(kHome);
  const double home = kMarkerRadius * layout.fontPixels * 1.2;
  painter.drawEllipse(layout.centre, home, home);
}

}  // namespace

const MapRenderer::Background& MapRenderer::BackgroundFor(const QRectF& bounds,
                                                          const MapScene& scene, double ratio,
                                                          bool raster) {
  Background& b = background_;
  if (b.valid && b.home.latitude == scene.home.latitude &&
      b.home.longitude == scene.home.longitude && b.bounds == bounds &&
      b.devicePixelRatio == ratio && b.raster == raster && b.unit == scene.unit) {
    return b;
  }
  const MapLayout layout = LayoutMap(bounds, scene);
  const AzimuthalProjection projection(scene.home);
  const double tolerance = raster ? kRasterTolerancePixels : kVectorTolerancePixels;
  const DiscGeometry disc{layout.radius, tolerance / ratio};
  const LandDetail detail =
      layout.radius * ratio < kCoarseLandBelowPixels ? LandDetail::kCoarse : LandDetail::kMedium;
  b.land = {};
  if (const Result<const LandOutline*> land = BundledLandOutline(detail)) {
    b.land = ProjectRegion(projection, (*land)->rings, IsOnLand(**land, scene.home), disc);
  }
  b.graticule = ProjectLines(projection, GraticuleLines(), disc);
  b.home = scene.home;
  b.bounds = bounds;
  b.devicePixelRatio = ratio;
  b.raster = raster;
  b.unit = scene.unit;
  b.picture = QImage();
  if (raster) {
    const QSize pixels(static_cast<int>(std::ceil(bounds.width() * ratio)),
                       static_cast<int>(std::ceil(bounds.height() * ratio)));
    b.picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    b.picture.setDevicePixelRatio(ratio);
    b.picture.fill(kPaper);
    QPainter picturePainter(&b.picture);
    picturePainter.translate(-bounds.topLeft());
    PaintBackground(picturePainter, layout, b.land, b.graticule, scene.unit);
  }
  b.valid = true;
  ++b.generation;
  return b;
}

MapRenderer::Night* MapRenderer::NightFor(const MapLayout& layout, const MapScene& scene) {
  if (!scene.instant) return nullptr;
  Night& n = night_;
  if (n.valid && n.home.latitude == scene.home.latitude &&
      n.home.longitude == scene.home.longitude && n.radius == layout.radius &&
      n.instant == *scene.instant) {
    return &n;
  }
  const Result<SolarPosition> sun = SolarPositionAt(*scene.instant);
  if (!sun) return nullptr;
  const AzimuthalProjection projection(scene.home);
  const DiscGeometry disc{layout.radius, kRasterTolerancePixels};
  // Night is the cap round the point opposite the sun, 90 degrees less the depression.
  const SphereVector antisolar = -VectorOf(sun->subsolarPoint);
  const double homeFromAntisolar = AngleBetween(projection.centre(), antisolar);
  const auto shade = [&](double elevation) {
    const double radius = (90 + elevation) * kRadiansPerDegree;
    const SphereRing edge = SmallCircle(antisolar, radius);
    return ProjectRegion(projection, std::span(&edge, 1), homeFromAntisolar < radius, disc).fill;
  };
  n.twilight = shade(kSunsetElevation);
  n.night = shade(kCivilTwilightElevation);
  n.home = scene.home;
  n.radius = layout.radius;
  n.instant = *scene.instant;
  n.valid = true;
  n.picture = QImage();
  return &n;
}

void MapRenderer::Paint(QPainter& painter, const QRectF& bounds, const MapScene& scene) {
  painter.save();
  const MapLayout layout = LayoutMap(bounds, scene);
  PaintUnderlay(painter, bounds, layout, scene);
  const double line = std::max(0.6, layout.fontPixels / 12);
  PaintMarks(painter, layout, scene.home, scene.marks, line);
  PaintSectorCounts(painter, layout, scene.sectorCounts, line);
  if (scene.target) PaintTarget(painter, layout, scene.home, *scene.target, line);
  if (scene.wantedHeading) {
    PaintNeedle(painter, layout, *scene.wantedHeading, kWanted, Qt::DashLine, line);
  }
  if (scene.rotatorHeading) {
    PaintNeedle(painter, layout, *scene.rotatorHeading, kRotator, Qt::SolidLine, line);
  }
  PaintHome(painter, layout, line);
  if (!scene.title.empty()) {
    painter.setPen(kRim);
    painter.setFont(LabelFont(layout.fontPixels * 1.1, true));
    painter.drawText(layout.titleBox, Qt::AlignCenter, QString::fromStdString(scene.title));
  }
  painter.restore();
}

void MapRenderer::PaintUnderlay(QPainter& painter, const QRectF& bounds, const MapLayout& layout,
                                const MapScene& scene) {
  const double ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
  const bool raster = PaintsPixels(painter);
  const Background& background = BackgroundFor(bounds, scene, ratio, raster);
  painter.setRenderHint(QPainter::Antialiasing, true);
  Night* night = NightFor(layout, scene);
  if (!raster) {
    painter.fillRect(bounds, kPaper);
    PaintBackground(painter, layout, background.land, background.graticule, scene.unit);
    if (night != nullptr) PaintNight(painter, *night, layout.centre);
    return;
  }
  // The background with the night of the instant over it is one more kept picture, so that a
  // repaint for a turning rotator or a new target copies it and draws only those.
  const QImage* picture = &background.picture;
  if (night != nullptr) {
    if (night->backgroundGeneration != background.generation || night->picture.isNull()) {
      night->picture = background.picture.copy();
      QPainter nightPainter(&night->picture);
      nightPainter.setRenderHint(QPainter::Antialiasing, true);
      PaintNight(nightPainter, *night, layout.centre - bounds.topLeft());
      night->backgroundGeneration = background.generation;
    }
    picture = &night->picture;
  }
  painter.drawImage(bounds.topLeft(), *picture);
}

}  // namespace bazvik
