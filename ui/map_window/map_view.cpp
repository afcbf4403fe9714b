// SPDX-License-Identifier: MIT
#include "ui/map_window/map_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "map/map_layout.h"
#include "map/map_style.h"

namespace bazvik {

namespace {

constexpr int kPreferredSide = 560;  // pixels: the map's side in a new window
constexpr int kSmallestSide = 160;   // pixels: below this the rim's labels crowd the disc

}  // namespace

MapView::MapView(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setCursor(Qt::CrossCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setAccessibleName(QStringLiteral("Map"));
}

void MapView::SetScene(const MapScene& scene) {
  scene_ = scene;
  scene_.title.clear();
  update();
}

std::optional<GeoPoint> MapView::PlaceAt(QPointF point) const {
  return PointToPosition(QRectF(rect()), scene_, point);
}

QPointF MapView::PointOf(const GeoPoint& place) const {
  return ProjectToMap(QRectF(rect()), scene_, place);
}

QSize MapView::sizeHint() const {
  return {kPreferredSide, kPreferredSide};
}

QSize MapView::minimumSizeHint() const {
  return {kSmallestSide, kSmallestSide};
}

void MapView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), map_style::kPaper);
  renderer_.Paint(painter, QRectF(rect()), scene_);
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
  if (const std::optional<GeoPoint> place = PlaceAt(event->position())) {
    emit pointedAt(*place);
  } else {
    emit pointedAway();
  }
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (const std::optional<GeoPoint> place = PlaceAt(event->position())) emit clickedAt(*place);
}

void MapView::leaveEvent(QEvent* /*event*/) {
  emit pointedAway();
}

}  // namespace bazvik
