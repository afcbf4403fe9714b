// SPDX-License-Identifier: MIT
// The main sequence: the order of start-up as the user sees it (load messages before any
// window, the window shown, the settings read after showing and before the first tick), the
// end of the program, the stop for exhausted memory, and starting without a display.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <QApplication>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/exit_status.h"
#include "core/table_storage.h"
#include "tests/support/scoped_override.h"
#include "tests/support/scratch_folder.h"
#include "ui/bazvik_application.h"
#include "ui/main_sequence.h"
#include "ui/platform/custom_controls.h"
#include "ui/platform/dialog_routines.h"
#include "ui/platform/dialog_window.h"
#include "ui/platform/help_viewer.h"
#include "ui/platform/platform_state.h"

using namespace bazvik;            // NOLINT(google-build-using-namespace)
using namespace bazvik::platform;  // NOLINT(google-build-using-namespace)

namespace {

constexpr int kWatchdogMs = 10000;  // a start-up that has not ended by then is stuck
constexpr int kSignalPollMs = 10;   // how often a test looks whether the window has ticked
// Exit status the watchdog hands to the event loop, so a stuck run both returns a mismatched
// status from RunMainSequence and leaves a "watchdog" entry in events_.
constexpr int kWatchdogExit = 99;

// Scans the top-level widgets for a DialogWindow. The box recorders use it to mark boxes raised
// while a window exists, and the tests use it to check that the main window is gone after the loop
// ends.
bool AnyDialogWindowExists() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (qobject_cast<DialogWindow*>(top) != nullptr) return true;
  }
  return false;
}

// Runs the main sequence in an empty folder (no reference files) with a settings folder of its
// own, recording the message boxes, the windows made, the showing and the ticks.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The working folder moves into an empty "run" folder, so the reference files are missing
    // unless a test writes them there first.
    std::filesystem::create_directories(root_ / "run");
    current_.emplace(root_ / "run");

    // Copied before the override below, so the wrapper forwards to the routine that was there
    // before rather than calling itself.
    const DialogRoutines custom = CustomControlRoutines();
    // Records each platform box with its numeric style. It answers IDOK, so no box waits for a
    // user.
    PlatformRoutines().messageBox = [this](QWidget*, std::string_view text, std::string_view,
                                           std::uint32_t style) {
      events_.push_back("box " + std::string(text) + " style " + std::to_string(style) +
                        (AnyDialogWindowExists() ? " over a window" : ""));
      return IDOK;
    };
    CustomControlRoutines().createDialog = [this, custom](const std::string& name, QWidget* parent,
                                                          WindowObject* object) {
      events_.push_back("create " + name);
      return custom.createDialog(name, parent, object);
    };
    CustomControlRoutines().messageBox = [this](QWidget*, std::string_view text, std::string_view,
                                                std::uint32_t) {
      events_.push_back("library box " + std::string(text));
      return IDOK;
    };
    // Only the first WM_TIMER is recorded, because ticked_ guards it. The home latitude read here,
    // compared with shownLatitude_, shows whether settings were loaded between showing and
    // ticking.
    ThePlatformState().messageSpy = [this](QWidget* window, const Message& message) {
      if (message.number != WM_TIMER || ticked_) return;
      ticked_ = true;
      events_.push_back(std::string("tick") + (window->isVisible() ? " shown" : " hidden"));
      tickLatitude_ = ProgramHomeLocation().latitude;
    };
    showWatcher_ = std::make_unique<ShowWatcher>(this);
    // Installed on the application object, so the watcher sees the Show event of every widget,
    // including the main window.
    qApp->installEventFilter(showWatcher_.get());
    watchdog_.setSingleShot(true);
    QObject::connect(&watchdog_, &QTimer::timeout, [this] {
      events_.push_back("watchdog");
      QCoreApplication::exit(kWatchdogExit);
    });
    watchdog_.start(kWatchdogMs);
  }

  // The filter is removed before showWatcher_ is destroyed. Resetting current_ restores the
  // working folder before the scratch folder itself goes.
  void TearDown() override {
    watchdog_.stop();
    qApp->removeEventFilter(showWatcher_.get());
    current_.reset();
  }

  // Writes under root_/config/bazvik, the folder XDG_CONFIG_HOME points at through configHome_.
  // The text goes in byte for byte, CRLF included.
  void WriteSettings(const std::string& text) {
    std::filesystem::create_directories(root_ / "config" / "bazvik");
    std::ofstream(root_ / "config" / "bazvik" / "BAZVIK.INI") << text;
  }

  class ShowWatcher : public QObject {
   public:
    explicit ShowWatcher(StartupTest* test) : test_(test) {}
    // Records only the first Show of a DialogWindow. Returning false lets the event still reach
    // the widget.
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Show && qobject_cast<DialogWindow*>(watched) != nullptr &&
          !test_->shown_) {
        test_->shown_ = true;
        test_->events_.push_back("shown");
        test_->shownLatitude_ = ProgramHomeLocation().latitude;
      }
      return false;
    }

   private:
    StartupTest* test_;
  };

  // Declaration order matters: root_ refers to scratch_'s path and configHome_ is built from
  // root_, so moving scratch_ later leaves both reading an unbuilt object.
  ScratchFolder scratch_;
  const std::filesystem::path& root_ = scratch_.path();
  ScopedEnvironmentVariable configHome_{"XDG_CONFIG_HOME", (root_ / "config").string()};
  std::optional<ScopedCurrentFolder> current_;
  std::vector<std::string> events_;
  bool shown_ = false;
  bool ticked_ = false;
  double shownLatitude_ = 0;
  double tickLatitude_ = 0;
  // Declared after events_ and the flags, so it is destroyed first and the spy writing into them
  // is restored away before they go.
  ScopedRestore<PlatformState> platform_{
      ThePlatformState()};  // routes, recorders and the routing of start-up end with it
  std::unique_ptr<ShowWatcher> showWatcher_;
  QTimer watchdog_;
};

// No DialogWindow exists yet when the two load failures are boxed as MB_OK | MB_ICONSTOP, so
// neither entry ends in " over a window". Only after them is DIALOG_1 created, shown and ticked.
TEST_F(StartupTest, MissingReferenceFilesAreReportedBeforeTheWindowWhichThenEndsTheProgram) {
  EXPECT_EQ(RunMainSequence(), kExitOk);
  const std::string stop = " style " + std::to_string(MB_OK | MB_ICONSTOP);
  EXPECT_EQ(events_, (std::vector<std::string>{"box Cannot load WINCTY.TXT" + stop,
                                               "box Cannot load TOLMAR.TXT" + stop,
                                               "create DIALOG_1", "shown", "tick shown"}));
  // Lets deferred deletions run so the destroyed main window leaves the top-level list.
  QCoreApplication::processEvents();
  EXPECT_FALSE(AnyDialogWindowExists()) << "the main window is destroyed at the end";
  using HelpRoutinePointer = bool (*)(QWidget*, std::string_view, std::uint32_t, std::string_view);
  // target() gives a pointer only when helpViewer holds exactly this plain function-pointer type,
  // and nullptr otherwise, hence the assert before dereferencing.
  const HelpRoutinePointer* routine = ThePlatformState().helpViewer.target<HelpRoutinePointer>();
  ASSERT_NE(routine, nullptr) << "help requests reach the help viewer";
  EXPECT_EQ(*routine, &HelpViewerRoutine);
}

TEST_F(StartupTest, SettingsAreReadAfterTheWindowIsShownAndBeforeTheFirstTick) {
  WriteSettings("[Bazvik]\r\nOwnLatitude=51.5\r\nOwnLongitude=-0.125\r\n");
  // Home is reset to its default, so a latitude of 0 at showing means the settings were not read
  // yet.
  ProgramHomeLocation() = HomeLocation{};
  EXPECT_EQ(RunMainSequence(), kExitOk);
  ASSERT_TRUE(shown_);
  ASSERT_TRUE(ticked_);
  EXPECT_EQ(shownLatitude_, 0.0) << "not yet loaded when the window was shown";
  EXPECT_EQ(tickLatitude_, 51.5) << "loaded before the first tick";
  EXPECT_EQ(ProgramHomeLocation().longitude, -0.125);
}

TEST_F(StartupTest, ATerminationSignalClosesTheWindowTheNormalWay) {
  // Minimal reference files in the run folder, so start-up raises no load boxes.
  std::ofstream("TOLMAR.TXT") << "DL,DL\r\n";
  std::ofstream("WINCTY.TXT") << "DL,14,Fed. Rep. of Germany,51.00,-10.00\r\n";
  // The signal comes once the window has ticked, however slow the machine is.
  QTimer signalAfterTick;
  QObject::connect(&signalAfterTick, &QTimer::timeout, [this, &signalAfterTick] {
    if (!ticked_) return;
    // Stopped before raising, so only one SIGTERM is sent.
    signalAfterTick.stop();
    std::raise(SIGTERM);
  });
  signalAfterTick.start(kSignalPollMs);
  EXPECT_EQ(RunMainSequence(), kExitOk);
  EXPECT_EQ(events_, (std::vector<std::string>{"create DIALOG_1", "shown", "tick shown"}))
      << "no load messages; the window ran until the signal";
  QCoreApplication::processEvents();
  EXPECT_FALSE(AnyDialogWindowExists());
}

TEST_F(StartupTest, AMainWindowThatCannotBeMadeIsToldAndEndsWithoutTheLoop) {
  // This creator fails, so the error text reaches the user through the library box. The loop never
  // runs, and nothing is shown.
  CustomControlRoutines().createDialog = [this](const std::string& name, QWidget*, WindowObject*) {
    events_.push_back("create " + name);
    return Result<QWidget*>(Error{"the dialog template " + name + " cannot be read"});
  };
  EXPECT_EQ(RunMainSequence(), kExitMainWindowFailed);
  // Guards the index of events_.size() - 2 below.
  ASSERT_GE(events_.size(), 2u);
  EXPECT_EQ(events_[events_.size() - 2], "create DIALOG_1");
  EXPECT_EQ(events_.back(),
            "library box Bazvik cannot open its window: the dialog template DIALOG_1 cannot be "
            "read.");
  EXPECT_FALSE(shown_);
}

TEST_F(StartupTest, ExhaustedMemoryStopsWithRuntimeError203) {
  // The threadsafe style re-runs the test binary up to this statement, so the child starts from a
  // fresh process. There it makes table storage fail, prints its box to stderr and must exit with
  // 203.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TheTableStorageSlots().obtainFails = true;
        PlatformRoutines().messageBox = [](QWidget*, std::string_view text, std::string_view,
                                           std::uint32_t style) {
          // %.*s prints the string_view by length, since its data need not end in a null.
          std::fprintf(stderr, "box [%.*s] style %u%s\n", static_cast<int>(text.size()),
                       text.data(), style, AnyDialogWindowExists() ? " over a window" : "");
          return IDOK;
        };
        RunMainSequence();
      },
      ::testing::ExitedWithCode(203), "box \\[Runtime error 203 at 0000:0000\\.\\] style 16\n");
}

TEST(StartupWithoutDisplay, SaysSoInOneLineAndFails) {
  // With every display variable removed, the built program must end with a nonzero status. All of
  // its output, with stderr merged into stdout, must be one line that names the display.
  const std::string command =
      std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '") + BAZVIK_PROGRAM +
      "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  // pclose gives a wait status. If the program is killed by a signal, WIFEXITED is false and the
  // assert fails.
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
  EXPECT_NE(output.find("display"), std::string::npos) << output;
}

}  // namespace
