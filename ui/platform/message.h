// A platform message as window objects receive it: its number, its two parameters and the
// answer. Qt events are translated into these at the edge of the windowing layer; the Qt event
// that caused one travels along so that default handling can still give it to Qt.
#pragma once

#include <cstdint>

#include "ui/platform/platform_constants.h"

class QEvent;

struct Message {
  MessageNumber number = 0;
  std::uintptr_t wParam = 0;  // WM_COMMAND: control identifier; WM_TIMER: timer identifier;
                              // WM_SYSCOMMAND: command; WM_KEYDOWN: virtual key
  std::intptr_t lParam = 0;   // WM_SETTEXT: pointer to the new text (NUL-terminated, Latin-1)
  std::intptr_t result = 0;
  QEvent* event = nullptr;  // the Qt event behind the message, if any
};
