// SPDX-License-Identifier: MIT
// PrefixEdit: the main window's prefix field (control 101), a plain edit object except that F1
// pressed in it opens the help file at "Bazvik Index" and goes no further, and F2 asks its window
// for a system command (the main window's Map). Owned by MainWindow.
#pragma once

#include <cstdint>

#include "ui/platform/edit.h"

namespace bazvik {

inline constexpr int kPrefixFieldId = 101;
inline constexpr int kPrefixTextLength = 80;  // 79 characters and the terminator

class PrefixEdit : public platform::Edit {
 public:
  // `f2Command`: the WM_SYSCOMMAND that F2 sends to the field's window.
  PrefixEdit(platform::Dialog* parent, std::uint32_t f2Command);

  // Every message of the control without a response of its own; key-downs come here first.
  void DefWndProc(platform::Message& message) override;

 private:
  std::uint32_t f2Command_;
};

}  // namespace bazvik
