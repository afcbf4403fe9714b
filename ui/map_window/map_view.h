// SPDX-License-Identifier: MIT
// The map window's map: the azimuthal map of a MapScene painted by the map library, as large as
// the widget allows. Pointing at it tells which place lies under the mouse; a click on the disc
// asks for the antenna to be turned towards the place clicked. The map window owns it.
#pragma once

#include <QWidget>
#include <optional>

#include "core/geo_point.h"
#include "map/map_renderer.h"
#include "map/map_scene.h"

namespace bazvik {

class MapView : public QWidget {
  Q_OBJECT

 public:
  explicit MapView(QWidget* parent);

  // Shows `scene` (its title is not drawn here: the window has its own).
  void SetScene(const MapScene& scene);
  const MapScene& Scene() const { return scene_; }

  // The place drawn at a point of the widget; nothing off the disc.
  std::optional<GeoPoint> PlaceAt(QPointF point) const;
  // Where a place is drawn in the widget.
  QPointF PointOf(const GeoPoint& place) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // The mouse is over `place`; pointedAway when it left the disc or the widget.
  void pointedAt(const GeoPoint& place);
  void pointedAway();
  // A click on the disc at `place`.
  void clickedAt(const GeoPoint& place);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  MapScene scene_;
  MapRenderer renderer_;
};

}  // namespace bazvik
