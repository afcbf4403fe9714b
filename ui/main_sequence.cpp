// SPDX-License-Identifier: MIT
#include "ui/main_sequence.h"

#include <new>
#include <string>

#include "core/country_table.h"
#include "core/exit_status.h"
#include "core/prefix_table.h"
#include "core/reporter.h"
#include "core/table_load.h"
#include "ui/bazvik_application.h"
#include "ui/desktop_reporter.h"
#include "ui/platform/custom_controls.h"
#include "ui/platform/dialog_routines.h"
#include "ui/platform/help_viewer.h"
#include "ui/platform/platform_constants.h"
#include "ui/platform/platform_state.h"
#include "ui/termination_signals.h"

namespace bazvik {

using namespace platform;  // NOLINT(google-build-using-namespace): the window code speaks its terms

namespace {

int RunSteps() {
  // Before any window or message box of the program exists.
  RouteThroughCustomControls();
  ThePlatformState().helpViewer = HelpViewerRoutine;
  const Result<TableLoad> countries = LoadCountryTable();
  ShowTableLoad(countries);
  const Result<TableLoad> prefixes = LoadPrefixTable();
  ShowTableLoad(prefixes);

  BazvikApplication application(countries.ok() && prefixes.ok());
  if (application.Status() != 0) {
    MessageBox(nullptr, "Bazvik cannot open its window: " + application.FailureText() + ".",
               kErrorCaption, MB_OK | MB_ICONSTOP);
    application.ShutDown();
    return kExitMainWindowFailed;
  }
  if (Dialog* mainWindow = application.MainWindow())
    CloseOnTerminationSignals(mainWindow->Widget());
  application.Run();
  application.ShutDown();
  return kExitOk;
}

}  // namespace

int RunMainSequence() {
  static DesktopReporter reporter;
  Reporter* const previous = SetReporter(&reporter);
  int status = kExitOk;
  try {
    status = RunSteps();
  } catch (const std::bad_alloc&) {
    // Memory ran out inside the toolkit: the same stop as for the tables' storage.
    CurrentReporter().FatalStop(kOutOfMemoryRuntimeError);
  }
  SetReporter(previous);
  return status;
}

}  // namespace bazvik
