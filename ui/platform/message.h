// SPDX-License-Identifier: MIT
// A platform message as window objects receive it: its number, its parameter, its text and the
// answer; and WindowObject, the side of a window object that its widget talks to. Qt events are
// translated into messages at the edge of the windowing layer; the Qt event that caused one
// travels along so that default handling can still give it to Qt.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/platform/platform_constants.h"

class QEvent;
class QWidget;

namespace bazvik::platform {

struct Message {
  MessageNumber number = 0;
  std::uintptr_t wParam = 0;   // WM_COMMAND: control identifier; WM_TIMER: timer identifier;
                               // WM_SYSCOMMAND: command; WM_KEYDOWN: virtual key
  std::string_view text = {};  // WM_SETTEXT: the new text (Latin-1 bytes)
  std::intptr_t result = 0;
  QEvent* event = nullptr;  // the Qt event behind the message, if any
};

// What a widget of the layer knows of the object bound to it (a dialog object, an edit object):
// where its messages go, and how it tells the object that it binds or goes. The widgets know
// nothing else of the objects, so the objects build on the widgets and not the other way round.
class WindowObject {
 public:
  // A message for the window or control.
  virtual void ReceiveMessage(Message& message) = 0;
  // The widget is now bound to this object; nullptr: the widget is going away.
  virtual void BindWidget(QWidget* widget) = 0;

 protected:
  ~WindowObject() = default;
};

}  // namespace bazvik::platform
