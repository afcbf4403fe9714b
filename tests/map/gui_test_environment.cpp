// SPDX-License-Identifier: MIT
// The Qt Gui application object of a map test program (fonts need one), on the offscreen
// platform so that the tests run without a display. Registered before main, as GoogleTest
// allows for global environments.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>

namespace {

class GuiTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    application_ = new QGuiApplication(argc_, argv_);
  }
  void TearDown() override {
    delete application_;
    application_ = nullptr;
  }

 private:
  int argc_ = 1;
  char name_[16] = "bazvik_map_test";
  char* argv_[2] = {name_, nullptr};
  QGuiApplication* application_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const kGuiEnvironment =
    ::testing::AddGlobalTestEnvironment(new GuiTestEnvironment);

}  // namespace
