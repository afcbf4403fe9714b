// SPDX-License-Identifier: MIT
// The Qt application object of a UI test program, on the offscreen platform so that tests run
// without a display. Registered before main, as GoogleTest allows for global environments.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

namespace {

class QtTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    application_ = new QApplication(argc_, argv_);
  }
  void TearDown() override {
    delete application_;
    application_ = nullptr;
  }

 private:
  int argc_ = 1;
  char name_[16] = "bazvik_ui_test";
  char* argv_[2] = {name_, nullptr};
  QApplication* application_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

}  // namespace
