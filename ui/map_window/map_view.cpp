// SPDX-License-Identifier: MIT
#include "ui/map_window/map_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <numbers>

#include "core/great_circle.h"
#include "map/map_layout.h"
#include "map/map_style.h"

namespace bazvik {

namespace {

constexpr int kPreferredSide = 560;    // pixels: the map's side in a new window
constexpr int kSmallestSide = 160;     // pixels: below this the rim's labels crowd the disc
constexpr int kSmallBearingStep = 1;   // degrees: Left and Right
constexpr int kLargeBearingStep = 10;  // degrees: Up and Down
constexpr int kFullCircle = 360;       // degrees

// A screen reader meets the map as a picture with its name and description, not as an empty
// pane.
QAccessibleInterface* MapViewInterface(const QString& /*className*/, QObject* object) {
  if (auto* view = qobject_cast<MapView*>(object)) {
    return new QAccessibleWidget(view, QAccessible::Graphic);
  }
  return nullptr;
}

int Wrapped(int bearing) {
  return ((bearing % kFullCircle) + kFullCircle) % kFullCircle;
}

bool SamePlace(const std::optional<GeoPoint>& a, const std::optional<GeoPoint>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->latitude == b->latitude && a->longitude == b->longitude);
}

}  // namespace

MapView::MapView(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setCursor(Qt::CrossCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setFocusPolicy(Qt::StrongFocus);
  static const bool kFactoryInstalled = [] {
    QAccessible::installFactory(MapViewInterface);
    return true;
  }();
  (void)kFactoryInstalled;
  setAccessibleName(QStringLiteral("Map"));
}

void MapView::SetScene(const MapScene& scene) {
  // A new target or home: the next arrow key starts afresh.
  if (!SamePlace(scene.target, scene_.target) || !SamePlace(scene.home, scene_.home)) {
    keyBearing_.reset();
  }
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
  if (hasFocus()) {
    // The keyboard is here: a frame in the desktop's highlight colour round the map.
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
  if (keyBearing_ && hasFocus()) {
    // The bearing of the keys: a dashed line from home to the rim.
    const MapLayout layout = LayoutMap(QRectF(rect()), scene_);
    const double radians = *keyBearing_ * std::numbers::pi / (kFullCircle / 2);
    const QPointF rim = layout.centre + QPointF(layout.radius * std::sin(radians),
                                                -layout.radius * std::cos(radians));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(map_style::kRim, 2, Qt::DashLine));
    painter.drawLine(layout.centre, rim);
  }
}

int MapView::StartingBearing() const {
  if (scene_.target) return Wrapped(HeadingAndDistance(scene_.home, *scene_.target).heading);
  if (scene_.wantedHeading) return Wrapped(static_cast<int>(std::lround(*scene_.wantedHeading)));
  if (scene_.rotatorHeading) return Wrapped(static_cast<int>(std::lround(*scene_.rotatorHeading)));
  return 0;
}

void MapView::keyPressEvent(QKeyEvent* event) {
  int step = 0;
  switch (event->key()) {
    case Qt::Key_Right:
      step = kSmallBearingStep;
      break;
    case Qt::Key_Left:
      step = -kSmallBearingStep;
      break;
    case Qt::Key_Up:
      step = kLargeBearingStep;
      break;
    case Qt::Key_Down:
      step = -kLargeBearingStep;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!keyBearing_) break;
      emit bearingChosen(*keyBearing_);
      event->accept();
      return;
    default:
      break;
  }
  if (step == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  // The first key shows where the bearing starts; each later one moves it.
  keyBearing_ = keyBearing_ ? Wrapped(*keyBearing_ + step) : StartingBearing();
  update();
  emit bearingMoved(*keyBearing_);
  event->accept();
}

void MapView::focusInEvent(QFocusEvent* event) {
  update();  // the frame of the focus
  QWidget::focusInEvent(event);
}

void MapView::focusOutEvent(QFocusEvent* event) {
  update();  // the frame and the bearing's line are drawn only while the map has the keyboard
  QWidget::focusOutEvent(event);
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
