// SPDX-License-Identifier: MIT
#include "ui/termination_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>

#include "ui/platform/window_functions.h"

namespace bazvik {

using namespace platform;  // NOLINT(google-build-using-namespace): the window code speaks its terms

namespace {

// The signal handler may only write to a descriptor; the loop reads the other end.
int signalPipe[2] = {-1, -1};

void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(signalPipe[0], &byte, 1);
}

}  // namespace

void CloseOnTerminationSignals(QWidget* mainWindow) {
  if (signalPipe[0] < 0 && socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, mainWindow);
  QPointer<QWidget> window = mainWindow;
  QObject::connect(notifier, &QSocketNotifier::activated, mainWindow, [window] {
    char byte = 0;
    [[maybe_unused]] const ssize_t got = read(signalPipe[1], &byte, 1);
    if (window) SendMessage(window, WM_SYSCOMMAND, SC_CLOSE);
  });
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace bazvik
