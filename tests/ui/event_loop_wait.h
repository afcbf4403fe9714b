// SPDX-License-Identifier: MIT
// How long a window test waits for what the event loop delivers (a timer, a socket's bytes, an
// answer from another thread) before it counts it as never coming.
#pragma once

namespace bazvik {

inline constexpr int kWaitMs = 10000;

}  // namespace bazvik
