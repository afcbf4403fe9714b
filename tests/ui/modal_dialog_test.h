// SPDX-License-Identifier: MIT
// The fixture of the tests of a modal dialog that the main window opens (the home location and
// the rotator address dialogs): the window tests' set-up with the test tables and the main window
// open, and a run of the dialog as the main window's command runs it, with a step done on it.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "tests/ui/window_test_support.h"

namespace bazvik {

template <typename DialogType>
class ModalDialogTest : public WindowTest {
 protected:
  // The dialog of the resource script's template `templateName`.
  explicit ModalDialogTest(std::string templateName) : templateName_(std::move(templateName)) {}

  void SetUp() override {
    WindowTest::SetUp();
    LoadTables();
    OpenMainWindow();
  }

  // Runs the dialog modally over the main window with `step` done while it is open, and gives
  // the value it ended with; the step must have run.
  int RunDialog(std::function<void(DialogWindow*)> step) {
    modalStepRan_ = false;
    WhileModal(templateName_, std::move(step));
    const int result = ExecuteModal(std::make_unique<DialogType>(mainWindow_.get(), templateName_));
    EXPECT_TRUE(modalStepRan_);
    return result;
  }

  // A click on the dialog's control `id`.
  static void Press(DialogWindow* dialog, int id) {
    QTest::mouseClick(GetDlgItem(dialog, id), Qt::LeftButton);
  }

 private:
  std::string templateName_;
};

}  // namespace bazvik
