// SPDX-License-Identifier: MIT
// The map window's map: the azimuthal map of a MapScene painted by the map library, as large as
// the widget allows. Pointing at it tells which place lies under the mouse; a click on the disc
// asks for the antenna to be turned towards the place clicked. With the keyboard focus, the arrow
// keys move a bearing, drawn as a dashed line from home to the rim, and Enter asks for the antenna
// to be turned there; a frame shows that the map has the keyboard. Screen readers meet it as a
// picture whose description the map window keeps up to date. The map window owns it.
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

  // The bearing the keys chose (degrees from north, 0..359); none until an arrow key is pressed,
  // and again none on a new scene's target.
  std::optional<int> KeyBearing() const { return keyBearing_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // The mouse is over `place`; pointedAway when it left the disc or the widget.
  void pointedAt(const GeoPoint& place);
  void pointedAway();
  // A click on the disc at `place`.
  void clickedAt(const GeoPoint& place);
  // The arrow keys moved the bearing to `bearing`; Enter chose it.
  void bearingMoved(int bearing);
  void bearingChosen(int bearing);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Where the first arrow key starts: the target's short path, else the heading asked for, else
  // the rotator's, else north.
  int StartingBearing() const;

  MapScene scene_;
  MapRenderer renderer_;
  std::optional<int> keyBearing_;
};

}  // namespace bazvik
