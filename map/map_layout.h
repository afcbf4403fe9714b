// SPDX-License-Identifier: MIT
// Where the map disc lies in a rectangle, and the translation between places and points there:
// the renderer draws by it, and the map window will read the place under the mouse with it.
#pragma once

#include <QPointF>
#include <QRectF>
#include <optional>

#include "core/geo_point.h"
#include "map/map_scene.h"

namespace bazvik {

struct MapLayout {
  QPointF centre;         // the home
  double radius = 0;      // from the centre to the rim (the antipode)
  double fontPixels = 0;  // the labels' text size
  QRectF titleBox;        // the title's line; empty without a title
};

// The disc as large as fits, with room round it for the rim's labels and above it for the
// scene's title.
MapLayout LayoutMap(const QRectF& bounds, const MapScene& scene);

// Where a place is drawn on the map of `scene` painted into `bounds`.
QPointF ProjectToMap(const QRectF& bounds, const MapScene& scene, GeoPoint place);

// The place drawn at a point; nothing outside the disc.
std::optional<GeoPoint> PointToPosition(const QRectF& bounds, const MapScene& scene, QPointF point);

}  // namespace bazvik
