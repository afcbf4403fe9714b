// SPDX-License-Identifier: MIT
#include "ui/bazvik_application.h"

#include <memory>

#include "ui/main_window.h"

namespace bazvik {

using namespace platform;  // NOLINT(google-build-using-namespace): the window code speaks its terms

BazvikApplication::BazvikApplication(bool tablesLoaded)
    : Application(kApplicationName,
                  [tablesLoaded] { return std::make_unique<bazvik::MainWindow>(tablesLoaded); }) {
  // The library's construction has made and shown the main window and started its tick; no
  // tick is handled before the loop runs, so the first one sees the loaded home location.
  LoadHomeLocation(ProgramHomeLocation());
}

HomeLocation& ProgramHomeLocation() {
  static HomeLocation home;
  return home;
}

}  // namespace bazvik
