// SPDX-License-Identifier: MIT
// A clock that moves only when a test moves it, and window timers that run on it: put into
// TheWindowTimerSlots() (and as a window's clock), it lets a test run the map window's minute or
// the rotator watch's back-off at once, and read the waits the window asked for.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ui/window_timer.h"

namespace bazvik {

class ManualClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Milliseconds = std::chrono::milliseconds;

  explicit ManualClock(TimePoint start) : now_(start) {}
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  TimePoint Now() const { return now_; }

  // The slot's value: every timer made through it runs on this clock, which must outlive them.
  WindowTimerSlots TimerSlots() {
    return {[this](QObject* owner, std::function<void()> due) {
      return std::unique_ptr<WindowTimer>(std::make_unique<Timer>(*this, owner, std::move(due)));
    }};
  }

  // Moves the clock on by `step`, running each timer that falls due on the way at its due time,
  // the earliest first (also those that a timer run on the way starts).
  void Advance(Milliseconds step) {
    const TimePoint end = now_ + step;
    while (Timer* next = EarliestDue(end)) {
      now_ = next->due;
      next->active = false;
      next->run();
    }
    now_ = end;
  }

  // How long until the running timer of `owner` falls due; nothing when none of its runs.
  std::optional<Milliseconds> Remaining(const QObject* owner) const {
    for (const Timer* timer : timers_) {
      if (timer->owner == owner && timer->active) {
        return std::chrono::duration_cast<Milliseconds>(timer->due - now_);
      }
    }
    return std::nullopt;
  }

 private:
  struct Timer final : WindowTimer {
    Timer(ManualClock& on, const QObject* servedOwner, std::function<void()> whenDue)
        : clock(on), owner(servedOwner), run(std::move(whenDue)) {
      clock.timers_.push_back(this);
    }
    ~Timer() override { std::erase(clock.timers_, this); }
    void Start(Milliseconds wait) override {
      due = clock.now_ + wait;
      active = true;
    }
    void Stop() override { active = false; }
    bool Active() const override { return active; }

    ManualClock& clock;
    const QObject* owner;
    std::function<void()> run;
    TimePoint due;
    bool active = false;
  };

  Timer* EarliestDue(TimePoint end) const {
    Timer* earliest = nullptr;
    for (Timer* timer : timers_) {
      if (timer->active && timer->due <= end && (!earliest || timer->due < earliest->due)) {
        earliest = timer;
      }
    }
    return earliest;
  }

  TimePoint now_;
  std::vector<Timer*> timers_;
};

}  // namespace bazvik
