// SPDX-License-Identifier: MIT
// The main window as the user meets it: typing a prefix fills the five fields, help by F1 and by
// the system menu, the system menu's items, keys that must not close the window, the About box,
// and the tear-down after a load failure or a close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <optional>
#include <string>

#include "live/live_settings.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/window_test_support.h"
#include "ui/about_box.h"
#include "ui/bazvik_application.h"
#include "ui/platform/edit_control.h"
#include "ui/platform/system_menu.h"
#include "ui/platform/window_classes.h"
#include "ui/spots_window/spots_window.h"

using namespace bazvik;            // NOLINT(google-build-using-namespace)
using namespace bazvik::platform;  // NOLINT(google-build-using-namespace)

namespace {

using MainWindowTest = WindowTest;

TEST_F(MainWindowTest, TypingAPrefixFillsTheFiveFieldsInOrderOnceForEachText) {
  LoadTables();
  OpenMainWindow();
  Tick();
  EXPECT_TRUE(recorded_.setTexts.empty()) << "an empty field at start sets nothing";

  Type("g");
  Tick();
  using SetText = std::pair<int, std::string>;
  EXPECT_EQ(
      recorded_.setTexts,
      (std::vector<SetText>{
          {103, "England"}, {102, "G"}, {104, "14"}, {105, "34 degrees"}, {106, "5404 miles"}}));

  recorded_.setTexts.clear();
  Tick();
  Tick();
  EXPECT_TRUE(recorded_.setTexts.empty()) << "an unchanged text sets nothing";

  // The ampersand of a country name shows as itself, not as a mnemonic.
  QTest::keyClick(GetDlgItem(mainHandle_, kPrefixFieldId), Qt::Key_Backspace);
  Type("3b6");
  Tick();
  EXPECT_EQ(TextOf(mainHandle_, kCountryNameId), "Agalega & St. Brandon");
  EXPECT_EQ(TextOf(mainHandle_, kCountryKeyId), "3B6");
}

TEST_F(MainWindowTest, ThePrefixFieldTakesCharactersOnlyUntilItsWidthIsFull) {
  LoadTables();
  OpenMainWindow();
  auto* field = qobject_cast<EditControl*>(GetDlgItem(mainHandle_, kPrefixFieldId));
  ASSERT_NE(field, nullptr);
  const QString typed(40, QLatin1Char('W'));
  Type(typed);
  EXPECT_GT(field->text().size(), 0);
  EXPECT_LT(field->text().size(), typed.size()) << "far fewer than the 79 of the text limit";
  EXPECT_TRUE(field->Fits(field->text()));
  EXPECT_EQ(field->maxLength(), kPrefixTextLength - 1);
}

TEST_F(MainWindowTest, F1AndTheHelpItemAskForTheIndex) {
  LoadTables();
  OpenMainWindow();
  QWidget* field = GetDlgItem(mainHandle_, kPrefixFieldId);

  // What reaches the window after the field: F1 must not, a key the field ignores (F5) does.
  std::vector<int> keysAtWindow;
  class KeyWatcher : public QObject {
   public:
    explicit KeyWatcher(std::vector<int>* keys) : keys_(keys) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::KeyPress)
        keys_->push_back(static_cast<QKeyEvent*>(event)->key());
      return false;
    }

   private:
    std::vector<int>* keys_;
  } watcher(&keysAtWindow);
  mainHandle_->installEventFilter(&watcher);
  QTest::keyClick(field, Qt::Key_F1);
  QTest::keyClick(field, Qt::Key_F5);
  mainHandle_->removeEventFilter(&watcher);
  EXPECT_EQ(keysAtWindow, std::vector<int>{Qt::Key_F5}) << "the F1 key-down goes no further";

  SendMessage(mainHandle_, WM_SYSCOMMAND, kHelpCommand);
  ASSERT_EQ(recorded_.help.size(), 2u);
  const struct {
    const char* occasion;
    QWidget* requester;
  } expected[] = {{"F1 in the prefix field", field}, {"the &Help item", mainHandle_}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(expected[i].occasion);
    EXPECT_EQ(recorded_.help[i].requester, expected[i].requester);
    EXPECT_EQ(recorded_.help[i].file, "bazvik.hlp");
    EXPECT_EQ(recorded_.help[i].command, HELP_KEY);
    EXPECT_EQ(recorded_.help[i].data, "Bazvik Index");
  }
  EXPECT_TRUE(static_cast<QLineEdit*>(field)->text().isEmpty()) << "F1 types nothing";
}

TEST_F(MainWindowTest, SystemMenuCarriesTheProgramsCommandsAndAGrayedMaximize) {
  LoadTables();
  OpenMainWindow();
  const SystemMenu* menu = GetSystemMenu(mainHandle_, false);
  ASSERT_NE(menu, nullptr);
  struct Row {
    std::uint32_t id;
    std::string text;
    std::uint32_t flags;
  };
  const std::vector<Row> expected = {
      {SC_RESTORE, "&Restore", MF_GRAYED}, {SC_MOVE, "&Move", MF_ENABLED},
      {SC_SIZE, "&Size", MF_GRAYED},       {SC_MINIMIZE, "Mi&nimize", MF_ENABLED},
      {153, "Ma&ximize", MF_GRAYED},       {0, "", MF_SEPARATOR},
      {SC_CLOSE, "&Close\tAlt+F4", 0},     {152, "", MF_SEPARATOR},
      {154, "Set &Lat-Long", MF_ENABLED},  {155, "&Help", MF_ENABLED},
      {151, "&About", MF_ENABLED},         {156, "&Turn Antenna", MF_ENABLED},
      {157, "Ma&p\tF2", MF_ENABLED},       {158, "Sp&ots\tF3", MF_ENABLED}};
  ASSERT_EQ(menu->Items().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("position " + std::to_string(i));
    EXPECT_EQ(menu->Items()[i].id, expected[i].id);
    EXPECT_EQ(menu->Items()[i].text, expected[i].text);
    EXPECT_EQ(menu->Items()[i].flags, expected[i].flags);
  }
  EXPECT_FALSE(ClassIcon("bordlg").isNull()) << "the class icon is set";
}

// The Spots window is made at the first Spots, from the menu or by F3, and only then listens to
// WSJT-X; later ones show the same window; it goes with the main window.
TEST_F(MainWindowTest, SpotsOpensOneSpotsWindowAtItsFirstUseAndNothingListensBefore) {
  LoadTables();
  std::uint16_t port = 0;
  {
    QUdpSocket probe;
    ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
    port = probe.localPort();
  }
  WsjtxSettings wsjtx;
  wsjtx.port = port;
  ASSERT_TRUE(SaveWsjtxSettings(wsjtx));
  const auto portIsFree = [port] {
    QUdpSocket probe;
    return probe.bind(QHostAddress::LocalHost, port, QAbstractSocket::DontShareAddress);
  };
  const auto spotsWindows = [] {
    std::vector<QWidget*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (qobject_cast<SpotsWindow*>(widget) != nullptr) found.push_back(widget);
    }
    return found;
  };

  OpenMainWindow();
  Type("g");
  Tick();
  EXPECT_TRUE(spotsWindows().empty()) << "nothing of it is made at start";
  EXPECT_TRUE(portIsFree()) << "nothing listens at start";

  SendMessage(mainHandle_, WM_SYSCOMMAND, kSpotsCommand);
  ASSERT_EQ(spotsWindows().size(), 1u);
  QWidget* spots = spotsWindows().front();
  EXPECT_TRUE(spots->isVisible());
  EXPECT_FALSE(portIsFree()) << "WSJT-X is listened to once the window is open";

  spots->close();
  EXPECT_FALSE(spots->isVisible());
  EXPECT_FALSE(portIsFree()) << "closing the window hides it; listening goes on";
  mainHandle_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(mainHandle_));
  QTest::keyClick(GetDlgItem(mainHandle_, kPrefixFieldId), Qt::Key_F3);
  ASSERT_EQ(spotsWindows(), std::vector<QWidget*>{spots}) << "F3 shows the same window";
  EXPECT_TRUE(spots->isVisible());
  EXPECT_EQ(TextOf(mainHandle_, kPrefixFieldId), "g") << "F3 types nothing";
  EXPECT_EQ(TextOf(mainHandle_, kCountryNameId), "England");

  mainWindow_.reset();
  EXPECT_TRUE(spotsWindows().empty()) << "the Spots window goes with the main window";
  EXPECT_TRUE(portIsFree());
}

TEST_F(MainWindowTest, EnterAndEscapeInThePrefixFieldNeitherTypeNorClose) {
  LoadTables();
  OpenMainWindow();
  Type("g");
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    QTest::keyClick(GetDlgItem(mainHandle_, kPrefixFieldId), key);
  }
  QCoreApplication::processEvents();
  EXPECT_FALSE(mainDisposed_);
  EXPECT_TRUE(mainHandle_->isVisible());
  EXPECT_EQ(TextOf(mainHandle_, kPrefixFieldId), "g");
}

// Each row runs on a fresh window test: a main window, tables and recorders of its own.
template <typename Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  return info.param.name;
}

struct AboutBoxCloser {
  const char* name;
  std::function<void(DialogWindow*)> close;
};

class AboutBoxTest : public WindowTest, public ::testing::WithParamInterface<AboutBoxCloser> {};

TEST_P(AboutBoxTest, ShowsOverTheDisabledWindowAndClosesByOkEnterAndClose) {
  LoadTables();
  OpenMainWindow();
  Type("g");
  Tick();
  recorded_.setTexts.clear();
  WhileModal(kAboutBoxTemplate, [&](DialogWindow* box) {
    EXPECT_EQ(box->windowTitle(), "About Bazvik");
    EXPECT_EQ(ControlText(GetDlgItem(box, 102)), "Bazvik\nVersion 1.0");
    // The panel between the two lines: the data's credit and the licence.
    const std::string credit = ControlText(GetDlgItem(box, 106));
    EXPECT_NE(credit.find("cty.dat by Jim Reisert AD1C"), std::string::npos) << credit;
    EXPECT_NE(credit.find("MIT licence"), std::string::npos) << credit;
    EXPECT_FALSE(mainHandle_->isEnabled());
    Tick();  // ticks go on meanwhile and show nothing new
    Tick();
    GetParam().close(box);
  });
  SendMessage(mainHandle_, WM_SYSCOMMAND, kAboutCommand);
  EXPECT_TRUE(modalStepRan_);
  EXPECT_TRUE(mainHandle_->isEnabled());
  EXPECT_TRUE(QTest::qWaitForWindowActive(mainHandle_)) << "the keyboard comes back";
  EXPECT_TRUE(recorded_.setTexts.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Closers, AboutBoxTest,
    ::testing::Values(
        AboutBoxCloser{
            "OkButton",
            [](DialogWindow* box) { QTest::mouseClick(GetDlgItem(box, IDOK), Qt::LeftButton); }},
        AboutBoxCloser{"Enter", [](DialogWindow* box) { QTest::keyClick(box, Qt::Key_Return); }},
        AboutBoxCloser{"CloseItem",
                       [](DialogWindow* box) { SendMessage(box, WM_SYSCOMMAND, SC_CLOSE); }}),
    RowName<AboutBoxCloser>);

// The edition line under the title comes from EDITION.TXT in the folder the reference files are
// read from; without an edition there, the line stays empty.
TEST_F(MainWindowTest, AboutBoxNamesTheEditionOfTheDataFolder) {
  LoadTables();
  OpenMainWindow();
  const struct {
    const char* folderHolds;
    std::optional<std::string> editionFile;
    const char* shown;
  } rows[] = {
      {"an edition", "VER20250930\r\n", "Country data VER20250930"},
      {"an edition among blanks, no line end", "  VER20251010 ", "Country data VER20251010"},
      {"no EDITION.TXT", std::nullopt, ""},
      {"something else", "<html>\r\n", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.folderHolds);
    CurrentScratchFolder folder;
    if (row.editionFile) folder.Write("EDITION.TXT", *row.editionFile);
    WhileModal(kAboutBoxTemplate, [&](DialogWindow* box) {
      QWidget* line = GetDlgItem(box, kDataEditionId);
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(ControlText(line), row.shown);
      // Inside the panel's frame, below the line under the title.
      const QRect frame = GetDlgItem(box, 103)->geometry();
      EXPECT_TRUE(frame.contains(line->geometry())) << "inside the panel";
      EXPECT_GT(line->geometry().top(), GetDlgItem(box, 102)->geometry().bottom())
          << "below the title";
      SendMessage(box, WM_SYSCOMMAND, SC_CLOSE);
    });
    SendMessage(mainHandle_, WM_SYSCOMMAND, kAboutCommand);
    EXPECT_TRUE(modalStepRan_);
    modalStepRan_ = false;
  }
}

// What the tear-down does, in order, whatever ends the window.
const std::vector<std::string> kTearDown = {"release prefix table", "release country table",
                                            "help quit Bazvik.Hlp from the main window"};

struct TearDownCause {
  const char* name;
  bool withFiles;  // false: both reference files are missing, and the first tick closes
};

class TearDownTest : public WindowTest, public ::testing::WithParamInterface<TearDownCause> {};

TEST_P(TearDownTest, StopsTheTimerReleasesEachTableOnceAndQuitsHelp) {
  LoadTables(GetParam().withFiles);
  OpenMainWindow();
  recorded_.teardown.clear();
  if (GetParam().withFiles) {
    Tick();
    EXPECT_FALSE(mainDisposed_);
    SendMessage(mainHandle_, WM_SYSCOMMAND, SC_CLOSE);
  } else {
    EXPECT_EQ(loadReporter_.Texts(),
              (std::vector<std::string>{"Cannot load WINCTY.TXT", "Cannot load TOLMAR.TXT"}));
    Tick();
    EXPECT_FALSE(mainHandle_->isVisible()) << "closed at the first tick";
    Tick();  // a tick already queued finds the window shut down
  }
  EXPECT_TRUE(QTest::qWaitFor([this] { return mainDisposed_; }, kWaitMs));
  EXPECT_EQ(recorded_.teardown, kTearDown);
  ASSERT_FALSE(recorded_.help.empty());
  EXPECT_EQ(recorded_.help.back().command, HELP_QUIT);
}

INSTANTIATE_TEST_SUITE_P(Causes, TearDownTest,
                         ::testing::Values(TearDownCause{"BothReferenceFilesMissing", false},
                                           TearDownCause{"CloseItem", true}),
                         RowName<TearDownCause>);

// A termination signal sends the Close item to the main window, also while one of its dialogs
// runs; destroying the window under the running dialog crashed the program.
struct RunningDialog {
  const char* name;
  const char* templateName;
  std::uint32_t command;
};

class CloseWhileADialogRunsTest : public WindowTest,
                                  public ::testing::WithParamInterface<RunningDialog> {};

TEST_P(CloseWhileADialogRunsTest, CancelsTheDialogThenTearsDownOnce) {
  LoadTables();
  OpenMainWindow();
  WhileModal(GetParam().templateName, [this](DialogWindow* dialog) {
    if (auto* latitude = qobject_cast<QLineEdit*>(GetDlgItem(dialog, 101)))
      latitude->setText("-33.9");
    SendMessage(mainHandle_, WM_SYSCOMMAND, SC_CLOSE);
  });
  SendMessage(mainHandle_, WM_SYSCOMMAND, GetParam().command);
  EXPECT_TRUE(modalStepRan_);
  EXPECT_TRUE(QTest::qWaitFor([this] { return mainDisposed_; }, kWaitMs));
  EXPECT_EQ(recorded_.teardown, kTearDown);
  EXPECT_EQ(ProgramHomeLocation().latitude, 34.517) << "the dialog was cancelled";
  EXPECT_TRUE(recorded_.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, CloseWhileADialogRunsTest,
    ::testing::Values(RunningDialog{"AboutBox", kAboutBoxTemplate, kAboutCommand},
                      RunningDialog{"HomeLocationDialog", kHomeLocationTemplate,
                                    kSetLatLongCommand}),
    RowName<RunningDialog>);

// The same close while the window's system menu or a message box over it is open (the help
// viewer's report of a missing help file): each runs a loop of its own, and the window must
// not be destroyed beneath it.
struct RunningLoop {
  const char* name;
  std::function<void(QWidget*)> run;  // returns when what it showed has closed
};

class CloseWhileALoopRunsTest : public WindowTest,
                                public ::testing::WithParamInterface<RunningLoop> {};

TEST_P(CloseWhileALoopRunsTest, ClosesItThenTearsDownOnce) {
  LoadTables();
  OpenMainWindow();
  bool wasOpen = false;
  QTimer::singleShot(0, qApp, [&] {
    wasOpen = QApplication::activePopupWidget() != nullptr ||
              QApplication::activeModalWidget() != nullptr;
    SendMessage(mainHandle_, WM_SYSCOMMAND, SC_CLOSE);
    QTimer::singleShot(kWaitMs, qApp, [] {
      QWidget* open = QApplication::activePopupWidget();
      if (open == nullptr) open = QApplication::activeModalWidget();
      if (open != nullptr) {
        ADD_FAILURE() << "it stayed open";
        open->close();
      }
    });
  });
  GetParam().run(mainHandle_);
  EXPECT_TRUE(wasOpen);
  EXPECT_TRUE(QTest::qWaitFor([this] { return mainDisposed_; }, kWaitMs));
  EXPECT_EQ(recorded_.teardown, kTearDown);
}

INSTANTIATE_TEST_SUITE_P(Loops, CloseWhileALoopRunsTest,
                         ::testing::Values(RunningLoop{"SystemMenu",
                                                       [](QWidget* window) {
                                                         static_cast<DialogWindow*>(window)
                                                             ->ShowSystemMenuFromKeyboard();
                                                       }},
                                           RunningLoop{"MessageBox",
                                                       [](QWidget* window) {
                                                         QMessageBox box(
                                                             QMessageBox::Warning, "Bazvik Help",
                                                             "Cannot find the help file.",
                                                             QMessageBox::Ok, window);
                                                         box.exec();
                                                       }}),
                         RowName<RunningLoop>);

}  // namespace
