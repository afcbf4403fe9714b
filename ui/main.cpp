// SPDX-License-Identifier: MIT
// bazvik: the window program. Checks that there is a desktop to show a window on, makes the Qt
// application object and runs the main sequence.
#include <QApplication>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/exit_status.h"
#include "ui/main_sequence.h"

namespace bazvik {

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

// While the Qt application object is made, a display that cannot be opened would end the
// program with several lines of toolkit diagnostics; we say it in one line instead.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type != QtFatalMsg) return;
  const char* display = std::getenv("DISPLAY");
  std::fprintf(stderr, "bazvik: cannot open the display%s%s%s.\n", display ? " \"" : "",
               display ? display : "", display ? "\"" : "");
  std::fflush(stderr);
  std::_Exit(kExitNoDisplay);
}

}  // namespace

}  // namespace bazvik

using namespace bazvik;  // NOLINT(google-build-using-namespace)

int main(int argc, char** argv) {
  if (!Set("QT_QPA_PLATFORM") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
    std::fputs(
        "bazvik: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
        "start it from a desktop session.\n",
        stderr);
    return kExitNoDisplay;
  }
  qInstallMessageHandler(StartupMessageHandler);
  QApplication application(argc, argv);
  qInstallMessageHandler(nullptr);
  // Lets a desktop match the window to its menu entry (the Wayland application id).
  QGuiApplication::setDesktopFileName(QStringLiteral(BAZVIK_APP_ID));
  return RunMainSequence();
}
