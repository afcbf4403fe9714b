// SPDX-License-Identifier: MIT
#include "ui/platform/application.h"

#include <QApplication>
#include <QWidget>

#include "ui/platform/dialog_routines.h"
#include "ui/platform/window_functions.h"

namespace bazvik::platform {

Application::Application(std::string name, const MainWindowStep& mainWindowStep)
    : name_(std::move(name)) {
  // The program ends when its main window is destroyed, not when its last window is hidden.
  QApplication::setQuitOnLastWindowClosed(false);
  mainWindow_ = mainWindowStep ? mainWindowStep() : nullptr;
  if (!mainWindow_) {
    status_ = kMainWindowFailed;
    failureText_ = "there is no main window object";
    return;
  }
  mainWindow_->SetDisposer([this] { DisposeMainWindow(); });
  const Result<QWidget*> created = mainWindow_->Create();
  if (!created) {
    status_ = kMainWindowFailed;
    failureText_ = created.error().message;
    mainWindow_.reset();
    return;
  }
  QWidget* window = *created;
  window->show();
  // The new main window takes the keyboard, also where no window manager hands it over.
  window->activateWindow();
}

Application::~Application() {
  ShutDown();
}

void Application::Run() {
  if (status_ != 0) return;
  QApplication::exec();
}

void Application::ShutDown() {
  mainWindow_.reset();
}

void Application::DisposeMainWindow() {
  mainWindow_.reset();
  // Destroying the main window ends the message loop.
  PostQuitMessage(0);
}

}  // namespace bazvik::platform
