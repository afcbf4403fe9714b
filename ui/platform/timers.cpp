/*
 * Keeps each timer as a QTimer child of its window, found again by the object name
 * "bazvik-timer-<id>", so no separate table is needed. Every tick sends WM_TIMER to the window
 * with the id as its parameter, and the timer goes away with the window.
 */
#include "ui/platform/timers.h"

#include <QTimer>
#include <QWidget>

#include "ui/platform/dialog_window.h"

namespace {

QString TimerName(int id) {
  return QStringLiteral("bazvik-timer-%1").arg(id);
}

}  // namespace

int SetTimer(QWidget* window, int id, int periodMs) {
  if (window == nullptr || periodMs <= 0) return 0;
  auto* timer = window->findChild<QTimer*>(TimerName(id), Qt::FindDirectChildrenOnly);
  if (timer == nullptr) {
    timer = new QTimer(window);
    timer->setObjectName(TimerName(id));
    QObject::connect(timer, &QTimer::timeout, window, [window, id] {
      SendMessage(window, WM_TIMER, static_cast<std::uintptr_t>(id));
    });
  }
  timer->start(periodMs);
  return id;
}

bool KillTimer(QWidget* window, int id) {
  if (window == nullptr) return false;
  auto* timer = window->findChild<QTimer*>(TimerName(id), Qt::FindDirectChildrenOnly);
  if (timer == nullptr) return false;
  timer->stop();
  // Deleting the timer also drops its timeout connection, so no further ticks follow.
  delete timer;
  return true;
}
