// SPDX-License-Identifier: MIT
// The window of a dialog object made for a test: Create's window, or nullptr after a test failure
// that says why it could not be made. Used by the tests of the windowing layer and the windows.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>

#include "ui/platform/dialog.h"

namespace bazvik {

inline QWidget* CreatedWindow(platform::Dialog& dialog) {
  const Result<QWidget*> created = dialog.Create();
  if (!created) {
    ADD_FAILURE() << "the window of " << dialog.TemplateName()
                  << " was not made: " << created.error().message;
    return nullptr;
  }
  return *created;
}

}  // namespace bazvik
