// SPDX-License-Identifier: MIT
// The fixture of the window tests: the program's windows on real widgets, offscreen, with a
// settings folder of their own, small reference tables, and recorders in the routed slots: the
// library's message box, the help viewer, the control texts set by WM_SETTEXT, and the releases
// of the two tables (window_test_support.cpp links its own versions of the main window's
// table releases, ui/table_release.h, which record and then release).
#pragma once

#include <gtest/gtest.h>

#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/core/loaded_tables.h"
#include "tests/core/settings_folder.h"
#include "tests/support/scoped_override.h"
#include "tests/ui/event_loop_wait.h"
#include "ui/main_window.h"
#include "ui/platform/dialog_routines.h"
#include "ui/platform/dialog_window.h"
#include "ui/platform/platform_state.h"
#include "ui/platform/window_classes.h"
#include "ui/platform/window_functions.h"
#include "ui/table_release.h"

namespace bazvik {

using namespace platform;  // NOLINT(google-build-using-namespace)

// Country and prefix files of the tests. From the default home 34.517 / 118.017, England at
// 51.5 / 0.1 lies at 34 degrees and 5404 miles, the South Point at 10 / 118.017 due south at
// 1692 miles.
inline constexpr const char* kTestCountryFile =
    "G,14,England,51.5,0.1\r\n"
    "3B6,39,Agalega & St. Brandon,-10.45,-56.67\r\n"
    "XS,10,South Point,10,118.017\r\n";
inline constexpr const char* kTestPrefixFile = "G,G\r\n3B6,3B6\r\nXS,XS\r\n";

// Everything a window test records, in the order it happened.
struct Recorded {
  struct HelpRequest {
    QWidget* requester;
    std::string file;
    std::uint32_t command;
    std::string data;
  };
  struct Box {
    QWidget* owner;
    std::string text;
    std::string caption;
    std::uint32_t style;
  };
  std::vector<HelpRequest> help;
  std::vector<Box> boxes;
  std::vector<std::pair<int, std::string>> setTexts;  // control id, text
  std::vector<std::string> teardown;                  // table releases and help quits
};

class WindowTest : public SettingsFolderTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the test's tables, or, with `withFiles` false, tries to load from an empty folder.
  void LoadTables(bool withFiles = true);
  // Makes, shows and returns the main window; its disposal is recorded in mainDisposed_.
  QWidget* OpenMainWindow();
  void Tick();
  QWidget* Control(QWidget* window, int id) const { return GetDlgItem(window, id); }
  std::string TextOf(QWidget* window, int id) const;
  // Types `text` into the prefix field.
  void Type(const QString& text);
  // The five output texts, in the order 103, 102, 104, 105, 106.
  std::vector<std::string> Outputs() const;

  // Runs `step` on the open modal dialog of `templateName` once its modal loop runs; a dialog
  // that the step leaves open is ended after a while, so that a failing test does not hang.
  void WhileModal(const std::string& templateName, std::function<void(DialogWindow*)> step);

  // Records a release of the main window's tear-down (with whether its timer still runs), then
  // releases.
  void RecordRelease(const char* table, void (*release)());

  ScopedRestore<PlatformState> platform_{
      ThePlatformState()};  // the routes and recorders below end with the test
  std::optional<ScopedOverride<TableReleaseSlots>> releases_;  // recording, until TearDown
  Recorded recorded_;
  std::unique_ptr<MainWindow> mainWindow_;
  QWidget* mainHandle_ = nullptr;
  QPointer<QWidget> watchedMain_;  // the main window whose timer the release records look at
  bool mainDisposed_ = false;
  std::optional<LoadedTables> tables_;
  bool tablesLoaded_ = true;  // what LoadTables met, handed to the main window
  RecordingReporter loadReporter_;
  bool modalStepRan_ = false;
};

}  // namespace bazvik
