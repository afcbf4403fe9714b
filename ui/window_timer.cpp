// SPDX-License-Identifier: MIT
#include "ui/window_timer.h"

#include <QTimer>
#include <utility>

namespace bazvik {

namespace {

class QtWindowTimer final : public WindowTimer {
 public:
  QtWindowTimer(QObject* owner, std::function<void()> due) {
    timer_.setSingleShot(true);
    // Connecting with `owner` as context runs `due` on the owner's thread and drops the connection
    // when the owner is destroyed, so nothing fires after it has gone.
    QObject::connect(&timer_, &QTimer::timeout, owner, std::move(due));
  }
  // Calling start on a running QTimer restarts the wait, which is how a second Start replaces the
  // first.
  void Start(std::chrono::milliseconds wait) override { timer_.start(wait); }
  void Stop() override { timer_.stop(); }
  bool Active() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
};

}  // namespace

WindowTimerSlots& TheWindowTimerSlots() {
  // Built once, on first use; a test replaces `make` through this reference before MakeWindowTimer
  // is called.
  static WindowTimerSlots kept{[](QObject* owner, std::function<void()> due) {
    return std::unique_ptr<WindowTimer>(std::make_unique<QtWindowTimer>(owner, std::move(due)));
  }};
  return kept;
}

std::unique_ptr<WindowTimer> MakeWindowTimer(QObject* owner, std::function<void()> due) {
  return TheWindowTimerSlots().make(owner, std::move(due));
}

}  // namespace bazvik
