// SPDX-License-Identifier: MIT
// The application object: the running program as the window class library sees it. Its
// construction records the name, runs the main-window step and creates and shows the main
// window; Run runs the message loop until the main window is destroyed; ShutDown gives back
// what the construction took. The program's own application derives from it (ui/).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/platform/dialog.h"

namespace bazvik::platform {

class Application {
 public:
  // Makes the main window object, not yet its window.
  using MainWindowStep = std::function<std::unique_ptr<Dialog>()>;

  // Status after a construction whose main window could not be made.
  static constexpr int kMainWindowFailed = -1;

  // Records `name`, runs `mainWindowStep`, creates the main window through the routed modeless
  // creation and shows it. When the window cannot be made, Status() is kMainWindowFailed and
  // FailureText() says why.
  Application(std::string name, const MainWindowStep& mainWindowStep);
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Runs the message loop when the status is 0, until the main window has been destroyed.
  void Run();
  // Disposes a main window that is still there. Safe to call more than once.
  void ShutDown();

  const std::string& Name() const { return name_; }
  int Status() const { return status_; }
  const std::string& FailureText() const { return failureText_; }
  Dialog* MainWindow() const { return mainWindow_.get(); }

 private:
  void DisposeMainWindow();

  std::string name_;
  std::unique_ptr<Dialog> mainWindow_;
  int status_ = 0;
  std::string failureText_;
};

}  // namespace bazvik::platform
