// SPDX-License-Identifier: MIT
// The one way a test replaces what a unit of ours lets it replace (storage, files, routines,
// windows' state): the unit keeps it in a slot, a struct reached through The...() function, and
// the test overrides the slot for its own lifetime, so that nothing it changed outlives it, pass
// or fail.
#pragma once

#include <utility>

namespace bazvik {

// `slot` holds `value` while the object lives and its old value afterwards.
template <typename T>
class ScopedOverride {
 public:
  ScopedOverride(T& slot, T value) : slot_(slot), saved_(std::exchange(slot, std::move(value))) {}
  ~ScopedOverride() { slot_ = std::move(saved_); }
  ScopedOverride(const ScopedOverride&) = delete;
  ScopedOverride& operator=(const ScopedOverride&) = delete;

 private:
  T& slot_;
  T saved_;
};

// `slot` as it is now, put back when the object goes: for a test that changes parts of it.
template <typename T>
class ScopedRestore : public ScopedOverride<T> {
 public:
  explicit ScopedRestore(T& slot) : ScopedOverride<T>(slot, slot) {}
};

}  // namespace bazvik
