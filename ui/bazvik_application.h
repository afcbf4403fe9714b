// SPDX-License-Identifier: MIT
// The application object "Morvane": the window class library's application whose main-window
// step makes the MainWindow and whose construction then loads the home location. The main
// sequence makes one and runs it.
#pragma once

#include "core/home_location.h"
#include "ui/platform/application.h"

namespace bazvik {

inline constexpr const char* kApplicationName = "Morvane";

class BazvikApplication : public platform::Application {
 public:
  // `tablesLoaded`: whether both reference tables loaded, which the main window is told.
  explicit BazvikApplication(bool tablesLoaded);
};

// The home location of this run, beside the application object; filled while the application
// is constructed, after the main window is shown.
HomeLocation& ProgramHomeLocation();

}  // namespace bazvik
