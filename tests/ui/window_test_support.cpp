// SPDX-License-Identifier: MIT
#include "tests/ui/window_test_support.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "core/country_table.h"
#include "core/prefix_table.h"
#include "tests/ui/created_window.h"
#include "ui/bazvik_application.h"
#include "ui/platform/custom_controls.h"
#include "ui/table_release.h"

namespace bazvik {

using namespace platform;  // NOLINT(google-build-using-namespace)

// Notes which table is being released and whether any QTimer child of the main window is still
// active at that moment. Once the main window is destroyed, the QPointer reads null and nothing is
// noted, but the release still happens.
void WindowTest::RecordRelease(const char* table, void (*release)()) {
  if (!watchedMain_.isNull()) {
    bool ticking = false;
    for (QTimer* timer : watchedMain_->findChildren<QTimer*>()) ticking |= timer->isActive();
    recorded_.teardown.push_back(std::string("release ") + table +
                                 (ticking ? " while the timer runs" : ""));
  }
  release();
}

// The settings folder is set up first. The routes are then swapped for recorders with fixed
// answers, IDOK for every box and true for every help request, so no real box or viewer opens.
void WindowTest::SetUp() {
  SettingsFolderTest::SetUp();
  RouteThroughCustomControls();
  LibraryRoutines().messageBox = [this](QWidget* owner, std::string_view text,
                                        std::string_view caption, std::uint32_t style) {
    recorded_.boxes.push_back({owner, std::string(text), std::string(caption), style});
    return IDOK;
  };
  ThePlatformState().helpViewer = [this](QWidget* requester, std::string_view file,
                                         std::uint32_t command, std::string_view data) {
    recorded_.help.push_back({requester, std::string(file), command, std::string(data)});
    // HELP_QUIT is also noted in teardown, together with whether the main window asked for it.
    if (command == HELP_QUIT) {
      recorded_.teardown.push_back("help quit " + std::string(file) +
                                   (requester == mainHandle_ ? " from the main window" : ""));
    }
    return true;
  };
  ThePlatformState().messageSpy = [this](QWidget* window, const Message& message) {
    // Keeps only WM_SETTEXT sent to controls, keyed by their id property; texts set on dialog
    // windows themselves are skipped.
    if (message.number != WM_SETTEXT || qobject_cast<DialogWindow*>(window) != nullptr) return;
    recorded_.setTexts.emplace_back(window->property(kControlIdProperty).toInt(),
                                    std::string(message.text));
  };
  // Until TearDown resets it, this routes the main window's table releases through RecordRelease.
  releases_.emplace(
      TheTableReleaseSlots(),
      TableReleaseSlots{[this] { RecordRelease("prefix table", ReleasePrefixTable); },
                        [this] { RecordRelease("country table", ReleaseCountryTable); }});
  // Every test starts from the default home location, so results such as 34 degrees hold.
  ProgramHomeLocation() = DefaultHomeLocation();
}

// The main window goes first, while the recording releases are still in place, so its releases are
// recorded. Then the slots are restored and both tables are released directly.
void WindowTest::TearDown() {
  mainWindow_.reset();
  releases_.reset();
  tables_.reset();
  ReleasePrefixTable();
  ReleaseCountryTable();
  SettingsFolderTest::TearDown();
}

void WindowTest::LoadTables(bool withFiles) {
  if (withFiles) {
    tables_.emplace(kTestCountryFile, kTestPrefixFile);
    tablesLoaded_ = true;
    return;
  }
  // Loading runs in an empty folder under root_, with reports going to loadReporter_.
  // tablesLoaded_ is true only if both loads succeed. The current folder and the reporter are put
  // back afterwards.
  const std::filesystem::path empty = root_ / "no-files";
  std::filesystem::create_directories(empty);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(empty);
  Reporter* before = SetReporter(&loadReporter_);
  const Result<TableLoad> countries = LoadCountryTable();
  ShowTableLoad(countries);
  const Result<TableLoad> prefixes = LoadPrefixTable();
  ShowTableLoad(prefixes);
  tablesLoaded_ = countries.ok() && prefixes.ok();
  SetReporter(before);
  std::filesystem::current_path(previous);
}

QWidget* WindowTest::OpenMainWindow() {
  // Takes tablesLoaded_ as LoadTables left it; it is true when LoadTables was never called.
  mainWindow_ = std::make_unique<MainWindow>(tablesLoaded_);
  // As the application does: the disposer runs after ShutDownWindow, from the loop.
  mainWindow_->SetDisposer([this] {
    mainDisposed_ = true;
    mainWindow_.reset();
  });
  mainHandle_ = CreatedWindow(*mainWindow_);
  // A window that could not be created leaves mainHandle_ null, and nothing is shown.
  if (mainHandle_ != nullptr) mainHandle_->show();
  watchedMain_ = mainHandle_;
  return mainHandle_;
}

void WindowTest::Tick() {
  // Sends the timer message straight to the window instead of waiting for the real timer.
  SendMessage(mainHandle_, WM_TIMER, kTickTimerId);
}

std::string WindowTest::TextOf(QWidget* window, int id) const {
  return ControlText(GetDlgItem(window, id));
}

void WindowTest::Type(const QString& text) {
  QTest::keyClicks(GetDlgItem(mainHandle_, kPrefixFieldId), text);
}

std::vector<std::string> WindowTest::Outputs() const {
  std::vector<std::string> texts;
  for (int id : {kCountryNameId, kCountryKeyId, kCqZoneId, kHeadingId, kDistanceId})
    texts.push_back(TextOf(mainHandle_, id));
  return texts;
}

void WindowTest::WhileModal(const std::string& templateName,
                            std::function<void(DialogWindow*)> step) {
  // The zero-delay timer fires inside the modal loop that starts after this call, and the last
  // visible DialogWindow with the template is used. A second timer ends a dialog still open after
  // kWaitMs with -2; the QPointer covers one already destroyed.
  QTimer::singleShot(0, qApp, [this, templateName, step = std::move(step)] {
    DialogWindow* found = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* window = qobject_cast<DialogWindow*>(top);
      if (window != nullptr && window->isVisible() && window->TemplateName() == templateName)
        found = window;
    }
    if (found == nullptr) {
      ADD_FAILURE() << "no open dialog " << templateName;
      return;
    }
    modalStepRan_ = true;
    QPointer<DialogWindow> guard = found;
    step(found);
    QTimer::singleShot(kWaitMs, qApp, [guard] {
      if (!guard.isNull() && guard->isVisible()) {
        ADD_FAILURE() << "the dialog stayed open";
        guard->done(-2);
      }
    });
  });
}

}  // namespace bazvik
