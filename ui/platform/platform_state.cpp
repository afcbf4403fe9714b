// SPDX-License-Identifier: MIT
#include "ui/platform/platform_state.h"

namespace bazvik::platform {

// Made at the first call as a function-local static; every caller gets that same instance.
PlatformState& ThePlatformState() {
  static PlatformState state;
  return state;
}

void NotifyMessageSpy(QWidget* window, const Message& message) {
  // With no spy set, the message goes nowhere.
  if (const MessageSpy& spy = ThePlatformState().messageSpy) spy(window, message);
}

}  // namespace bazvik::platform
