// SPDX-License-Identifier: MIT
// Termination on Windows: Ctrl+C and Ctrl+Break in the console that started the program arrive
// as the C runtime's SIGINT and SIGBREAK, whose handler Windows runs on a thread of its own, so
// it may queue the close to the window's thread directly.
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <csignal>

#include "ui/platform/window_functions.h"
#include "ui/termination_signals.h"

namespace bazvik {

using namespace platform;  // NOLINT(google-build-using-namespace): the window code speaks its terms

namespace {

// Set once, before the handlers are installed, and read by the handlers' thread afterwards.
QWidget* theMainWindow = nullptr;

void OnSignal(int signal) {
  // Windows resets the handler to the default before calling it: put it back for the next one.
  std::signal(signal, OnSignal);
  // Queued with the window as context: dropped if the window is gone when the loop gets to it.
  QMetaObject::invokeMethod(
      theMainWindow,
      [window = QPointer<QWidget>(theMainWindow)] {
        if (window) SendMessage(window, WM_SYSCOMMAND, SC_CLOSE);
      },
      Qt::QueuedConnection);
}

}  // namespace

void CloseOnTerminationSignals(QWidget* mainWindow) {
  if (theMainWindow != nullptr) return;
  theMainWindow = mainWindow;
  for (const int signal : {SIGINT, SIGTERM, SIGBREAK}) std::signal(signal, OnSignal);
}

}  // namespace bazvik
