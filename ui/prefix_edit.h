// SPDX-License-Identifier: MIT
// PrefixEdit: the main window's prefix field (control 101), a plain edit object except that F1
// pressed in it opens the help file at "Bazvik Index" and goes no further. Owned by MainWindow.
#pragma once

#include "ui/platform/edit.h"

namespace bazvik {

inline constexpr int kPrefixFieldId = 101;
inline constexpr int kPrefixTextLength = 80;  // 79 characters and the terminator

class PrefixEdit : public platform::Edit {
 public:
  explicit PrefixEdit(platform::Dialog* parent);

  // Every message of the control without a response of its own; key-downs come here first.
  void DefWndProc(platform::Message& message) override;
};

}  // namespace bazvik
