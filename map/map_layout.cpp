// SPDX-License-Identifier: MIT
// The map's proportions follow the rectangle, so that one layout serves a thumbnail and a poster.
#include "map/map_layout.h"

#include <algorithm>

#include "map/azimuthal_projection.h"
#include "map/projected_region.h"

namespace bazvik {

namespace {

constexpr double kFontPerSide = 1.0 / 48;  // label text height per pixel of the shorter side
constexpr double kMinFontPixels = 7;
constexpr double kMaxFontPixels = 40;
constexpr double kTitleLines = 2.2;   // the title's band, in label text heights
constexpr double kLabelMargin = 2.4;  // room round the rim, in label text heights

}  // namespace

MapLayout LayoutMap(const QRectF& bounds, const MapScene& scene) {
  MapLayout layout;
  const double side = std::min(bounds.width(), bounds.height());
  layout.fontPixels = std::clamp(side * kFontPerSide, kMinFontPixels, kMaxFontPixels);
  QRectF disc = bounds;
  if (!scene.title.empty()) {
    const double band = layout.fontPixels * kTitleLines;
    layout.titleBox = QRectF(bounds.left(), bounds.top(), bounds.width(), band);
    disc.setTop(bounds.top() + band);
  }
  layout.centre = disc.center();
  layout.radius =
      std::max(1.0, std::min(disc.width(), disc.height()) / 2 - layout.fontPixels * kLabelMargin);
  return layout;
}

QPointF ProjectToMap(const QRectF& bounds, const MapScene& scene, GeoPoint place) {
  const MapLayout layout = LayoutMap(bounds, scene);
  const AzimuthalProjection projection(scene.home);
  return layout.centre + DiscPoint(projection.PlaneOf(place), layout.radius);
}

std::optional<GeoPoint> PointToPosition(const QRectF& bounds, const MapScene& scene,
                                        QPointF point) {
  const MapLayout layout = LayoutMap(bounds, scene);
  const QPointF offset = point - layout.centre;
  const AzimuthalProjection projection(scene.home);
  return projection.PositionOf({offset.x() / layout.radius, -offset.y() / layout.radius});
}

}  // namespace bazvik
