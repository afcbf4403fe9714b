// SPDX-License-Identifier: MIT
// The window objects on real widgets: messages by number and commands by identifier, modal
// runs, the edit field's limits and F1, dialog keys, the system menu, the routed routines.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/scoped_override.h"
#include "tests/ui/created_window.h"
#include "ui/platform/custom_controls.h"
#include "ui/platform/dialog.h"
#include "ui/platform/dialog_routines.h"
#include "ui/platform/dialog_window.h"
#include "ui/platform/edit.h"
#include "ui/platform/edit_control.h"
#include "ui/platform/platform_state.h"
#include "ui/platform/resources.h"
#include "ui/platform/system_menu.h"
#include "ui/platform/window_classes.h"
#include "ui/platform/window_functions.h"

using namespace bazvik;            // NOLINT(google-build-using-namespace)
using namespace bazvik::platform;  // NOLINT(google-build-using-namespace)

namespace {

// Also the delay after which a modal dialog that a test step failed to end is closed with -2, so a
// broken case cannot hang the run.
constexpr int kWaitMs = 5000;  // bound on waiting for something the event loop delivers
// Control identifier of the edit field that DIALOG_1 places; the modal cases reach a field by the
// same number in DIALOG_3.
constexpr int kPrefixFieldId = 101;
// A buffer length that counts the terminator, so a field built with it takes at most 79
// characters, as FieldWithoutHorizontalScrollingStopsWhenItsWidthIsFull checks through maxLength.
constexpr int kTextLength = 80;

// Runs `step` from the event loop once the current (modal) loop is running.
void Soon(std::function<void()> step) {
  // A zero-delay timer fires only once an event loop turns, so a step queued just before Execute
  // or ExecuteModal runs inside the modal loop that call starts.
  QTimer::singleShot(0, qApp, std::move(step));
}

// A dialog that records what reaches it.
class RecordingDialog : public Dialog {
 public:
  // The log is not owned and must outlive the dialog, because the destructor still writes
  // "disposed" into it.
  RecordingDialog(Dialog* parent, std::string templateName, std::vector<std::string>* log)
      : Dialog(parent, std::move(templateName)), log_(log) {
    // Logs first and then runs SetupWindow, so "init" is the log's first entry while the window is
    // still being created.
    RespondToMessage(WM_INITDIALOG, [this](Message&) {
      log_->push_back("init");
      SetupWindow();
    });
    RespondToMessage(WM_TIMER,
                     [this](Message& m) { log_->push_back("timer " + std::to_string(m.wParam)); });
    // Passes the message on to DefWndProc so the default handling still runs; SC_CLOSE therefore
    // still closes the window and, in a modal run, logs "cancel" after this entry.
    RespondToMessage(WM_SYSCOMMAND, [this](Message& m) {
      log_->push_back("syscommand " + std::to_string(m.wParam));
      DefWndProc(m);
    });
    // Only logs and calls no base handling, so a click on Help leaves the dialog open and the
    // modal cases can go on to end it their own way.
    RespondToCommand(IDHELP_BUTTON, [this](Message&) { log_->push_back("help"); });
  }
  // Tests wait for or compare this last entry to learn when the object itself was destroyed, not
  // just its window.
  ~RecordingDialog() override { log_->push_back("disposed"); }

  // Logs and then hands over to the base, which ends a modal run with IDOK but leaves a modeless
  // window open.
  void Ok(Message& message) override {
    log_->push_back("ok");
    Dialog::Ok(message);
  }
  // Same as Ok: the base ends a modal run with IDCANCEL, and a modeless window stays shown.
  void Cancel(Message& message) override {
    log_->push_back("cancel");
    Dialog::Cancel(message);
  }

 private:
  std::vector<std::string>* log_;
};

// A field that takes F1 itself, as the prefix field does.
class F1Edit : public Edit {
 public:
  F1Edit(Dialog* parent, int id, int* f1Count) : Edit(parent, id, kTextLength), f1Count_(f1Count) {}
  // Counts and swallows only an F1 key-down; every other message reaches Edit's own handling, so
  // typed text still lands in the field.
  void DefWndProc(Message& m) override {
    if (m.number == WM_KEYDOWN && m.wParam == VK_F1) {
      ++*f1Count_;
      return;
    }
    Edit::DefWndProc(m);
  }

 private:
  int* f1Count_;
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Routes through the custom controls first, then replaces the library's message box so that
    // boxes are recorded and answered with IDOK instead of blocking on a real window.
    RouteThroughCustomControls();
    LibraryRoutines().messageBox = [this](QWidget*, std::string_view text, std::string_view,
                                          std::uint32_t) {
      boxes_.emplace_back(text);
      return IDOK;
    };
  }
  // Constructed before SetUp runs and restored when the fixture is destroyed, so the routing and
  // the recording message box never carry into the next test.
  ScopedRestore<PlatformState> platform_{
      ThePlatformState()};  // what a test routes or registers ends with it
  std::vector<std::string> log_;
  std::vector<std::string> boxes_;
};

TEST_F(DialogTest, MessagesReachTheirResponsesByNumber) {
  RecordingDialog dialog(nullptr, "DIALOG_1", &log_);
  QWidget* window = CreatedWindow(dialog);
  ASSERT_NE(window, nullptr);
  // Create delivers WM_INITDIALOG synchronously, before it returns and before the window is shown.
  EXPECT_EQ(log_, std::vector<std::string>{"init"}) << "WM_INITDIALOG comes during creation";
  EXPECT_FALSE(window->isVisible()) << "the window waits to be shown";

  // The second argument arrives as wParam, which the responses write into the log.
  SendMessage(window, WM_TIMER, 7);
  SendMessage(window, WM_SYSCOMMAND, 154);
  EXPECT_EQ(log_, (std::vector<std::string>{"init", "timer 7", "syscommand 154"}));

  // A running timer delivers WM_TIMER with its identifier; KillTimer stops it.
  ASSERT_EQ(SetTimer(window, 1, 10), 1);
  // qWaitFor keeps the event loop turning, which a real timer needs before it can deliver
  // WM_TIMER; a 10 ms timer is well inside the bound.
  EXPECT_TRUE(QTest::qWaitFor([&] { return log_.back() == "timer 1"; }, kWaitMs));
  EXPECT_TRUE(KillTimer(window, 1));
  // The first KillTimer removed timer 1, so there is no longer a timer with that identifier to
  // stop.
  EXPECT_FALSE(KillTimer(window, 1));
}

TEST_F(DialogTest, CloseFromTheSystemMenuDisposesAModelessDialog) {
  // Allocated with new and never deleted here: after its window closes, the dialog is expected to
  // be destroyed without the test's help, which the wait for "disposed" checks.
  auto* dialog = new RecordingDialog(nullptr, "DIALOG_1", &log_);
  QWidget* window = CreatedWindow(*dialog);
  ASSERT_NE(window, nullptr);
  window->show();
  SendMessage(window, WM_SYSCOMMAND, SC_CLOSE);
  EXPECT_FALSE(window->isVisible());
  SendMessage(window, WM_TIMER, 1);  // too late: a closed window answers nothing
  EXPECT_TRUE(QTest::qWaitFor([&] { return log_.back() == "disposed"; }, kWaitMs));
  // 61536 is SC_CLOSE as the log writes numbers; no "timer 1" entry appears, because the WM_TIMER
  // sent after the close is not answered.
  EXPECT_EQ(log_, (std::vector<std::string>{"init", "syscommand 61536", "disposed"}));
}

TEST_F(DialogTest, EnterAndEscapeGoToTheDialogNotIntoTheField) {
  RecordingDialog dialog(nullptr, "DIALOG_1", &log_);
  Edit field(&dialog, kPrefixFieldId, kTextLength);
  QWidget* window = CreatedWindow(dialog);
  ASSERT_NE(window, nullptr);
  window->show();
  QTest::keyClicks(field.Widget(), "dl");
  QTest::keyClick(field.Widget(), Qt::Key_Return);
  QTest::keyClick(field.Widget(), Qt::Key_Escape);
  QTest::keyClick(field.Widget(), Qt::Key_Tab);
  // Return and Escape put nothing into the field, and Tab only moves the focus away.
  EXPECT_EQ(field.GetText(), "dl");
  EXPECT_TRUE(window->isVisible()) << "OK and Cancel do not close a modeless dialog";
  // Lets any events the keys left queued be handled before the log is compared.
  QCoreApplication::processEvents();
  EXPECT_EQ(log_, (std::vector<std::string>{"init", "ok", "cancel"}))
      << "Enter is the dialog's OK and Escape its Cancel; Tab is no command";
}

TEST_F(DialogTest, EditTakesNoMoreThanItsTextLimit) {
  RecordingDialog dialog(nullptr, "DIALOG_3", &log_);
  // Typing "abcdef" keeps the first three; SetText with a shorter text is taken whole.
  Edit shortField(&dialog, 101, 4);  // room for 3 characters and the terminator
  ASSERT_NE(CreatedWindow(dialog), nullptr);
  QTest::keyClicks(shortField.Widget(), "abcdef");
  EXPECT_EQ(shortField.GetText(), "abc");
  shortField.SetText("xy");
  EXPECT_EQ(shortField.GetText(), "xy");
}

TEST_F(DialogTest, FieldWithoutHorizontalScrollingStopsWhenItsWidthIsFull) {
  RecordingDialog dialog(nullptr, "DIALOG_1", &log_);
  Edit field(&dialog, kPrefixFieldId, kTextLength);
  ASSERT_NE(CreatedWindow(dialog), nullptr);
  EditControl* edit = field.Widget();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->maxLength(), kTextLength - 1);

  // 79 W's are typed one key at a time; the field stops once the visible width is full, long
  // before the length limit.
  QTest::keyClicks(edit, QString(kTextLength - 1, QLatin1Char('W')));
  const std::string wide = field.GetText();
  EXPECT_GE(wide.size(), 3u);
  EXPECT_LT(wide.size(), 20u) << "far fewer than the limit of 79";
  EXPECT_EQ(wide, std::string(wide.size(), 'W'));
  // Fits tests whether a text fits the field's width: the kept text does, one more W does not.
  EXPECT_TRUE(edit->Fits(edit->text()));
  EXPECT_FALSE(edit->Fits(edit->text() + QLatin1Char('W')));

  // Narrow characters: more of them fit. Pasting keeps the start of what was pasted.
  edit->clear();
  // insert acts like a paste: the start of the pasted run is kept and the rest is dropped at the
  // width limit.
  edit->insert(QString(kTextLength - 1, QLatin1Char('i')));
  const std::string narrow = field.GetText();
  EXPECT_GT(narrow.size(), wide.size());
  // Narrow i's fit in greater number than W's, yet still fewer than the 79-character limit.
  EXPECT_LT(narrow.size(), static_cast<std::size_t>(kTextLength - 1));
  EXPECT_TRUE(edit->Fits(edit->text()));

  // Pasting into the middle keeps what was there and as much of the paste as fits.
  edit->setText(QStringLiteral("AB"));
  edit->setCursorPosition(1);
  // Forty M's pasted at position 1 go between A and B; Fits then holds, and fails with one more M,
  // so the paste was cut exactly where the width ran out.
  edit->insert(QString(40, QLatin1Char('M')));
  const QString mixed = edit->text();
  EXPECT_TRUE(mixed.startsWith(QLatin1Char('A')));
  EXPECT_TRUE(mixed.endsWith(QLatin1Char('B')));
  EXPECT_TRUE(edit->Fits(mixed));
  EXPECT_FALSE(edit->Fits(mixed + QLatin1Char('M')));
}

TEST_F(DialogTest, F1GoesThroughTheFieldsDefaultHandling) {
  RecordingDialog dialog(nullptr, "DIALOG_1", &log_);
  int f1Count = 0;
  F1Edit field(&dialog, kPrefixFieldId, &f1Count);
  ASSERT_NE(CreatedWindow(dialog), nullptr);
  // F1 is counted once by F1Edit's DefWndProc and does not reach the text; "g4" reaches the
  // standard handling.
  QTest::keyClick(field.Widget(), Qt::Key_F1);
  QTest::keyClicks(field.Widget(), "g4");
  EXPECT_EQ(f1Count, 1);
  EXPECT_EQ(field.GetText(), "g4") << "other keys reach the field's standard handling";
}

TEST_F(DialogTest, ModalRunDisablesTheParentAndEndsByButtonIdentifier) {
  RecordingDialog parent(nullptr, "DIALOG_1", &log_);
  QWidget* parentWindow = CreatedWindow(parent);
  ASSERT_NE(parentWindow, nullptr);
  parentWindow->show();

  struct Case {
    const char* how;
    std::function<void(QWidget* dialog)> end;
    int result;
    std::vector<std::string> heard;  // what reaches the dialog after the click on Help
  };
  // SC_CLOSE is logged as its number by the syscommand response, so the expected entry is built
  // the same way.
  const std::string close = "syscommand " + std::to_string(SC_CLOSE);
  const Case cases[] = {
      {"OK button",
       [](QWidget* d) { QTest::mouseClick(GetDlgItem(d, IDOK), Qt::LeftButton); },
       IDOK,
       {"ok"}},
      {"Cancel button",
       [](QWidget* d) { QTest::mouseClick(GetDlgItem(d, IDCANCEL), Qt::LeftButton); },
       IDCANCEL,
       {"cancel"}},
      {"Enter in a field",
       [](QWidget* d) {
         // The field has the keyboard again after the click on Help.
         GetDlgItem(d, 101)->setFocus();
         // The click on Help moved the focus to that button, so the field takes the keyboard back
         // before Return is sent.
         QTest::keyClick(GetDlgItem(d, 101), Qt::Key_Return);
       },
       IDOK,
       {"ok"}},
      {"Escape",
       [](QWidget* d) { QTest::keyClick(GetDlgItem(d, 102), Qt::Key_Escape); },
       IDCANCEL,
       {"cancel"}},
      {"Close item",
       [](QWidget* d) { SendMessage(d, WM_SYSCOMMAND, SC_CLOSE); },
       IDCANCEL,
       {close, "cancel"}},
      {"Alt+F4",
       [](QWidget* d) { QTest::keyClick(GetDlgItem(d, 101), Qt::Key_F4, Qt::AltModifier); },
       IDCANCEL,
       {close, "cancel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Each case starts with an empty log and a new dialog under the same shown parent.
    log_.clear();
    bool parentWasEnabled = true;
    auto dialog = std::make_unique<RecordingDialog>(&parent, "DIALOG_3", &log_);
    // Kept before the dialog is moved into ExecuteModal, so the queued step can still reach it;
    // the object lives until the run ends, as "disposed" coming last in the log shows.
    RecordingDialog* running = dialog.get();
    Soon([&] {
      QWidget* window = running->Widget();
      ASSERT_NE(window, nullptr);
      // A dialog that the step fails to end is ended after a while, so that the test ends.
      QTimer::singleShot(kWaitMs, window, [window] {
        ADD_FAILURE() << "the dialog stayed open";
        static_cast<QDialog*>(window)->done(-2);
      });
      // Keys reach the window that has the keyboard, as they do on a desktop.
      ASSERT_TRUE(QTest::qWaitForWindowActive(window));
      // Read while the modal run is active; afterwards the parent must be enabled again.
      parentWasEnabled = parentWindow->isEnabled();
      // The Help button answers by its identifier and leaves the dialog open.
      QTest::mouseClick(GetDlgItem(window, IDHELP_BUTTON), Qt::LeftButton);
      c.end(window);
    });
    // ExecuteModal returns the identifier of the button or command that ended the run.
    EXPECT_EQ(ExecuteModal(std::move(dialog)), c.result);
    EXPECT_FALSE(parentWasEnabled);
    EXPECT_TRUE(parentWindow->isEnabled());
    // Expected log for every case: init, help, the case's own entries, then disposed.
    std::vector<std::string> expected = {"init", "help"};
    expected.insert(expected.end(), c.heard.begin(), c.heard.end());
    expected.push_back("disposed");
    EXPECT_EQ(log_, expected);
  }
}

// A child that refuses closing keeps a modal dialog open on OK.
class RefusingEdit : public Edit {
 public:
  using Edit::Edit;
  // When this returns false, OK leaves the dialog open; Execute ends only after allow is set.
  bool CanClose() override { return allow; }
  bool allow = false;
};

TEST_F(DialogTest, OkAsksTheControlsWhetherTheDialogMayClose) {
  RecordingDialog dialog(nullptr, "DIALOG_3", &log_);
  RefusingEdit field(&dialog, 101, kTextLength);
  bool stillOpen = false;
  Soon([&] {
    QTest::mouseClick(GetDlgItem(dialog.Widget(), IDOK), Qt::LeftButton);
    // Read between the two clicks: a refused OK must leave the window both existing and visible.
    stillOpen = dialog.Widget() != nullptr && dialog.Widget()->isVisible();
    field.allow = true;
    QTest::mouseClick(GetDlgItem(dialog.Widget(), IDOK), Qt::LeftButton);
  });
  // Execute runs the stack-owned dialog modally and returns IDOK only after the second click is
  // allowed.
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_TRUE(stillOpen);
}

TEST_F(DialogTest, AMissingTemplateIsReportedNotFatal) {
  Dialog dialog(nullptr, "DIALOG_9");
  const Result<QWidget*> created = dialog.Create();
  ASSERT_FALSE(created);
  // Create reports a missing template as an error value with this message, and ExecuteModal turns
  // the same failure into -1 rather than stopping the program.
  EXPECT_EQ(created.error().message, "there is no dialog template DIALOG_9");
  EXPECT_EQ(ExecuteModal(std::make_unique<Dialog>(nullptr, "DIALOG_9")), -1);
}

TEST_F(DialogTest, SystemMenuModelIsEditedAndChoicesArriveAsSysCommands) {
  RecordingDialog dialog(nullptr, "DIALOG_1", &log_);
  QWidget* window = CreatedWindow(dialog);
  ASSERT_NE(window, nullptr);
  window->show();
  SystemMenu* menu = GetSystemMenu(window, false);
  ASSERT_NE(menu, nullptr);
  // The template's window has a minimize box and no maximize box, so Maximize at position 4 is
  // grayed and Minimize at position 3 is not.
  ASSERT_EQ(menu->Items().size(), 7u);
  EXPECT_EQ(menu->Items()[4].id, SC_MAXIMIZE) << "Maximize is at position 4";
  EXPECT_EQ(menu->Items()[4].flags & MF_GRAYED, MF_GRAYED) << "no maximize box";
  EXPECT_EQ(menu->Items()[3].flags & MF_GRAYED, 0u) << "the minimize box allows Minimize";

  // Changes the item at position 4 to identifier 153 and keeps it grayed; position 40 lies past
  // the end, so that ModifyMenu returns false.
  EXPECT_TRUE(ModifyMenu(menu, 4, MF_BYPOSITION | MF_GRAYED, 153, "Ma&ximize"));
  EXPECT_TRUE(AppendMenu(menu, MF_SEPARATOR, 152, ""));
  EXPECT_TRUE(AppendMenu(menu, MF_STRING, 154, "Set &Lat-Long"));
  EXPECT_FALSE(ModifyMenu(menu, 40, MF_BYPOSITION, 1, "x"));
  EXPECT_EQ(menu->Items()[4].id, 153u);
  EXPECT_EQ(menu->Items().back().text, "Set &Lat-Long");
  // Later calls with false return the same edited menu rather than a fresh default.
  EXPECT_EQ(GetSystemMenu(window, false), menu) << "the same modifiable copy";

  // Shift+F10 opens it; choosing the new item sends WM_SYSCOMMAND 154; the grayed one is off.
  // The keys of the system menu are the window's shortcuts: the window has the keyboard.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  bool grayedDisabled = false;
  // Queued before the key so that it runs once the popup is open and the loop turns; the grayed
  // item has to show as a disabled action.
  Soon([&] {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    for (QAction* action : popup->actions()) {
      if (action->text() == QStringLiteral("Ma&ximize")) grayedDisabled = !action->isEnabled();
    }
    for (QAction* action : popup->actions()) {
      // Triggering the new item sends WM_SYSCOMMAND with its identifier 154, which the dialog
      // logs.
      if (action->text() == QStringLiteral("Set &Lat-Long")) action->trigger();
    }
    popup->close();
  });
  QTest::keyClick(GetDlgItem(window, kPrefixFieldId), Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return log_.back() == "syscommand 154"; }, kWaitMs));
  EXPECT_TRUE(grayedDisabled);
}

TEST_F(DialogTest, RoutingSendsTheLibrarysRoutinesThroughTheCustomControls) {
  std::vector<std::string> calls;
  // The original routines are copied before they are edited, so the wrapper can forward to them
  // without calling itself.
  const DialogRoutines custom = CustomControlRoutines();
  CustomControlRoutines().createDialog = [&](const std::string& name, QWidget* p, WindowObject* d) {
    calls.push_back("create " + name);
    return custom.createDialog(name, p, d);
  };
  CustomControlRoutines().messageBox = [&](QWidget*, std::string_view text, std::string_view,
                                           std::uint32_t) {
    calls.push_back("box " + std::string(text));
    return IDOK;
  };
  // Routing again takes the edited custom routines into the library's, replacing the fixture's
  // recording box, so the message box lands in calls and not in boxes_.
  RouteThroughCustomControls();
  Dialog dialog(nullptr, "DIALOG_1");
  EXPECT_NE(CreatedWindow(dialog), nullptr);
  MessageBox(nullptr, "Problem with Bazvik.Ini", "Save Settings", MB_OK);
  EXPECT_EQ(calls, (std::vector<std::string>{"create DIALOG_1", "box Problem with Bazvik.Ini"}));
}

TEST_F(DialogTest, CustomControlsShowTheirFacesFramesAndText) {
  RecordingDialog about(nullptr, "DIALOG_4", &log_);
  QWidget* window = CreatedWindow(about);
  ASSERT_NE(window, nullptr);
  auto* ok = qobject_cast<QAbstractButton*>(GetDlgItem(window, IDOK));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "OK");
  EXPECT_FALSE(ok->icon().isNull());
  auto* title = qobject_cast<QLabel*>(GetDlgItem(window, 102));
  ASSERT_NE(title, nullptr);
  // The template's carriage return shows as a line break in the label.
  EXPECT_EQ(title->text(), "Bazvik\nVersion 1.0") << "broken at the carriage return";
  EXPECT_TRUE(title->alignment() & Qt::AlignHCenter);
  EXPECT_NE(GetDlgItem(window, 103), nullptr);

  RecordingDialog home(nullptr, "DIALOG_3", &log_);
  QWidget* homeWindow = CreatedWindow(home);
  ASSERT_NE(homeWindow, nullptr);
  const std::pair<int, const char*> faces[] = {
      {IDOK, "OK"}, {IDCANCEL, "Cancel"}, {IDHELP_BUTTON, "Help"}};
  for (const auto& [id, face] : faces) {
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(homeWindow, id));
    ASSERT_NE(button, nullptr) << face;
    EXPECT_EQ(button->text(), face);
  }
}

TEST_F(DialogTest, StaticTextsShowAmpersandsAsTheirStylesSay) {
  // SS_NOPREFIX keeps every ampersand; otherwise a single & is dropped and && shows as one &.
  EXPECT_EQ(StaticDisplayText("AT&T", SS_NOPREFIX), "AT&T");
  EXPECT_EQ(StaticDisplayText("&Prefix", SS_LEFT), "Prefix");
  EXPECT_EQ(StaticDisplayText("R&&D", SS_LEFT), "R&D");

  RecordingDialog dialog(nullptr, "DIALOG_1", &log_);
  QWidget* window = CreatedWindow(dialog);
  ASSERT_NE(window, nullptr);
  const std::string name = "Trinidad & Tobago";
  // WM_SETTEXT to an existing control answers 1; identifier 999 has no control, so the answer is
  // 0.
  EXPECT_EQ(SendDlgItemMessage(window, 103, WM_SETTEXT, 0, name), 1);
  EXPECT_EQ(ControlText(GetDlgItem(window, 103)), name);
  EXPECT_EQ(SendDlgItemMessage(window, 999, WM_SETTEXT, 0, "x"), 0);
}

TEST_F(DialogTest, ClassIconReachesEveryWindowOfTheClass) {
  RecordingDialog first(nullptr, "DIALOG_1", &log_);
  QWidget* window = CreatedWindow(first);
  ASSERT_NE(window, nullptr);
  const QIcon icon = LoadIcon("ICON_1");
  ASSERT_FALSE(icon.isNull());
  // Setting the class icon changes windows of "bordlg" that already exist and those created later;
  // the equal cacheKey shows the later window has this very icon.
  SetClassIcon("bordlg", icon);
  EXPECT_FALSE(window->windowIcon().isNull());
  RecordingDialog later(nullptr, "DIALOG_4", &log_);
  QWidget* laterWindow = CreatedWindow(later);
  ASSERT_NE(laterWindow, nullptr);
  EXPECT_EQ(laterWindow->windowIcon().cacheKey(), icon.cacheKey());
}

}  // namespace
