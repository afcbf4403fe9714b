// SPDX-License-Identifier: MIT
// The single-shot timers of the windows' timed parts: the map window's minute and the antenna
// control's watch of the rotator (its period and its back-off). The program runs them on QTimer;
// a test puts timers of its own in the slot and runs them on a clock it moves by hand, so that
// nothing waits for real seconds.
#pragma once

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

namespace bazvik {

// A single-shot timer: the `due` it was made with runs on its owner's thread once the wait given
// to Start has passed, unless Stop or another Start comes first.
class WindowTimer {
 public:
  virtual ~WindowTimer() = default;
  virtual void Start(std::chrono::milliseconds wait) = 0;
  virtual void Stop() = 0;
  virtual bool Active() const = 0;
};

// What a test may replace (see HACKING.md, "Test seams").
struct WindowTimerSlots {
  // A timer serving `owner`, whose expiry runs `due`; nothing runs after `owner` has gone.
  std::function<std::unique_ptr<WindowTimer>(QObject* owner, std::function<void()> due)> make;
};
WindowTimerSlots& TheWindowTimerSlots();

// A timer made through the slot.
std::unique_ptr<WindowTimer> MakeWindowTimer(QObject* owner, std::function<void()> due);

}  // namespace bazvik
