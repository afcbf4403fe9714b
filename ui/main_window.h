// The main window: the program's only top window, made from DIALOG_1 by the application's
// main-window step. It runs the 200 ms tick, closes itself at its first tick when a reference
// table failed to load, and on tear-down stops the tick, releases both tables and tells the
// help viewer to quit, which ends the program.
#pragma once

#include "ui/platform/dialog.h"
#include "ui/platform/edit.h"

inline constexpr const char* kMainWindowTemplate = "DIALOG_1";
inline constexpr int kPrefixFieldId = 101;
inline constexpr int kPrefixTextLength = 80;  // 79 characters and the terminator
inline constexpr int kTickTimerId = 1;
inline constexpr int kTickPeriodMs = 200;  // the prefix field is sampled five times a second
inline constexpr const char* kMainIconName = "ICON_1";
inline constexpr const char* kHelpFileQuitName = "Bazvik.Hlp";

class MainWindow : public Dialog {
 public:
  MainWindow();
  ~MainWindow() override;

 private:
  void WMInitDialog(Message& message);
  void WMTimer(Message& message);

  Edit prefixField_;
};
