// SPDX-License-Identifier: MIT
// The program's windows as a screen reader meets them, through Qt's accessibility interfaces:
// every field has a name (its label's, or one of its own where it has no label), the results are
// read with their texts, and the buttons are named by their faces; a new answer is announced, the
// dialogs' hints describe their fields, and the system menu's keys are real shortcuts.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/ui/window_test_support.h"
#include "ui/about_box.h"
#include "ui/home_location_dialog.h"
#include "ui/platform/custom_controls.h"
#include "ui/platform/system_menu.h"
#include "ui/rotator_address_dialog.h"

using namespace bazvik;            // NOLINT(google-build-using-namespace)
using namespace bazvik::platform;  // NOLINT(google-build-using-namespace)

namespace {

using WindowAccessibilityTest = WindowTest;

// Looks the control up by id and returns Qt's accessible interface for it. A missing control is
// recorded as a non-fatal failure and gives null, so callers still ASSERT on the result before
// using it.
QAccessibleInterface* Accessible(QWidget* window, int id) {
  QWidget* control = GetDlgItem(window, id);
  EXPECT_NE(control, nullptr) << "control " << id;
  return control == nullptr ? nullptr : QAccessible::queryAccessibleInterface(control);
}

// A control id paired with the accessible name a screen reader should hear for it.
struct NamedControl {
  int id;
  const char* name;
};

// Checks each listed control's accessible Name in turn. SCOPED_TRACE puts the expected name into
// any failure. A missing control makes the ASSERT return from this helper, so the controls after
// it go unchecked.
void ExpectNames(QWidget* window, std::initializer_list<NamedControl> controls) {
  for (const NamedControl& control : controls) {
    SCOPED_TRACE(control.name);
    QAccessibleInterface* accessible = Accessible(window, control.id);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), control.name);
  }
}

TEST_F(WindowAccessibilityTest, TheMainWindowsFieldsAreNamedAndTheResultsRead) {
  LoadTables();
  OpenMainWindow();
  ExpectNames(mainHandle_, {{kPrefixFieldId, "Prefix"},
                            {kCountryKeyId, "Country key"},
                            {kCountryNameId, "Country"},
                            {kHeadingId, "Heading"},
                            {kCqZoneId, "CQ Zone"},
                            {kDistanceId, "Distance"}});

  // Typing "g" and then one tick makes the window look the prefix up and fill the results. With
  // the test tables, G is England, at 34 degrees and 5404 miles from the default home.
  Type("g");
  Tick();
  const struct {
    int id;
    const char* text;
  } results[] = {{kCountryKeyId, "G"},
                 {kCountryNameId, "England"},
                 {kHeadingId, "34 degrees"},
                 {kCqZoneId, "14"},
                 {kDistanceId, "5404 miles"}};
  for (const auto& result : results) {
    SCOPED_TRACE(result.text);
    QAccessibleInterface* field = Accessible(mainHandle_, result.id);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(QAccessible::Value), result.text);
    // Every result is read-only to assistive technology; the prefix field checked below must stay
    // editable.
    EXPECT_TRUE(field->state().readOnly);
    QAccessibleTextInterface* text = field->textInterface();
    ASSERT_NE(text, nullptr);
    // The text interface, read from 0 to characterCount, must give the same characters as Value,
    // so reading by character hears the whole result.
    EXPECT_EQ(text->text(0, text->characterCount()), result.text);
  }
  QAccessibleInterface* prefix = Accessible(mainHandle_, kPrefixFieldId);
  ASSERT_NE(prefix, nullptr);
  // The prefix field keeps what was typed, in lower case as it was typed.
  EXPECT_EQ(prefix->text(QAccessible::Value), "g");
  EXPECT_FALSE(prefix->state().readOnly);
}

TEST_F(WindowAccessibilityTest, TheMainWindowsFieldsComeInReadingOrder) {
  LoadTables();
  OpenMainWindow();
  // Walks the window's accessible children in the order Qt gives them. Null children and labels
  // (StaticText) are skipped, so only the fields' names are gathered.
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(mainHandle_);
  ASSERT_NE(window, nullptr);
  std::vector<std::string> fields;
  for (int i = 0; i < window->childCount(); ++i) {
    QAccessibleInterface* child = window->child(i);
    if (child == nullptr || child->role() == QAccessible::StaticText) continue;
    fields.push_back(child->text(QAccessible::Name).toStdString());
  }
  // Distance comes before CQ Zone here: this is the children's reading order, not the order in
  // which the names were checked above.
  EXPECT_EQ(fields, (std::vector<std::string>{"Prefix", "Country key", "Country", "Heading",
                                              "Distance", "CQ Zone"}));
}

TEST_F(WindowAccessibilityTest, AMessageBoxIsWideEnoughForItsCaption) {
  std::optional<int> width;
  std::optional<int> captionWidth;
  // The box is modal, so the check runs from a zero-delay timer that fires inside the box's own
  // event loop. It measures the box and then accepts it, so that BorMessageBox returns.
  QTimer::singleShot(0, qApp, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    width = box->width();
    // The caption's width is measured in the title-bar font made bold.
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    // The caption, the window icon and the close button at the least.
    captionWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle()) +
                   2 * box->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    box->accept();
  });
  // Blocks until the timer's lambda accepts the box; width is set only if that lambda found a
  // QMessageBox.
  BorMessageBox(nullptr, "Cannot save.", kSaveProblemCaption, MB_OK);
  // If the lambda's ASSERT failed, width stays empty and this stops the test before captionWidth
  // is dereferenced.
  ASSERT_TRUE(width.has_value());
  EXPECT_GE(*width, *captionWidth);
}

TEST_F(WindowAccessibilityTest, TheDialogsFieldsAndButtonsAreNamed) {
  LoadTables();
  OpenMainWindow();
  // WhileModal only schedules the step. The dialog opens on the WM_SYSCOMMAND below, and the step
  // runs inside its modal loop and cancels it, so SendMessage returns.
  WhileModal(kHomeLocationTemplate, [](DialogWindow* dialog) {
    ExpectNames(dialog, {{kLatitudeFieldId, "Latitude"},
                         {kLongitudeFieldId, "Longitude"},
                         {IDOK, "OK"},
                         {IDCANCEL, "Cancel"},
                         {IDHELP_BUTTON, "Help"}});
    QAccessibleInterface* latitude = Accessible(dialog, kLatitudeFieldId);
    ASSERT_NE(latitude, nullptr);
    // The latitude field starts from the default home location that SetUp installs.
    EXPECT_EQ(latitude->text(QAccessible::Value), "34.517");
    SendMessage(dialog, WM_COMMAND, IDCANCEL);
  });
  SendMessage(mainHandle_, WM_SYSCOMMAND, kSetLatLongCommand);
  // modalStepRan_ shows that the step found the dialog and ran, rather than the command returning
  // without ever opening it.
  EXPECT_TRUE(modalStepRan_);

  // Reset before each dialog, so each check of modalStepRan_ covers only its own dialog.
  modalStepRan_ = false;
  WhileModal(kAboutBoxTemplate, [](DialogWindow* box) {
    // The About box's control 102 holds two lines, and its accessible name is that whole text,
    // line break included.
    ExpectNames(box, {{IDOK, "OK"}, {102, "Bazvik\nVersion 1.0"}});
    SendMessage(box, WM_COMMAND, IDOK);
  });
  SendMessage(mainHandle_, WM_SYSCOMMAND, kAboutCommand);
  EXPECT_TRUE(modalStepRan_);

  modalStepRan_ = false;
  WhileModal(kRotatorAddressTemplate, [](DialogWindow* dialog) {
    // Only the address field and OK are checked here; the step still ends the dialog with
    // IDCANCEL.
    ExpectNames(dialog, {{kRotatorAddressFieldId, "Address"}, {IDOK, "OK"}});
    SendMessage(dialog, WM_COMMAND, IDCANCEL);
  });
  // This dialog is opened directly through ExecuteModal, not through a system command.
  ExecuteModal(std::make_unique<RotatorAddressDialog>(mainWindow_.get(), kRotatorAddressTemplate));
  EXPECT_TRUE(modalStepRan_);
}

// Each new answer is said on the prefix field, where the typing is: its description, whose
// setting a screen reader hears; a text of no prefix leaves no old answer behind.
TEST_F(WindowAccessibilityTest, ANewAnswerIsAnnouncedOnThePrefixField) {
  LoadTables();
  OpenMainWindow();
  QWidget* prefix = GetDlgItem(mainHandle_, kPrefixFieldId);
  // Queries the interface afresh on each call, so every check reads the description as it stands
  // after the latest tick.
  const auto described = [this] {
    return Accessible(mainHandle_, kPrefixFieldId)->text(QAccessible::Description).toStdString();
  };
  // Nothing has been typed yet, so there is no description.
  EXPECT_EQ(described(), "");
  const struct {
    const char* typed;
    const char* said;
  } answers[] = {
      {"g", "England, G, 34 degrees, 5404 miles, CQ zone 14"},
      {"\bxs", "South Point, XS, 180 degrees, 1692 miles, CQ zone 10"},
      {"\b\bq", ""},
  };
  // "\b" stands for one Backspace. "g" gives England. "\bxs" deletes g and types xs, giving South
  // Point. "\b\bq" leaves just "q", which is no prefix, so the description must empty rather than
  // keep South Point's.
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.typed);
    for (const char* c = answer.typed; *c != '\0'; ++c) {
      if (*c == '\b') {
        QTest::keyClick(prefix, Qt::Key_Backspace);
      } else {
        Type(QString(QChar::fromLatin1(*c)));
      }
    }
    // One tick after all of an entry's keys, so the answer reflects the whole text typed.
    Tick();
    EXPECT_EQ(described(), answer.said);
  }
}

// The hints beside and under the dialogs' fields are the fields' descriptions, in words.
TEST_F(WindowAccessibilityTest, TheDialogsHintsDescribeTheirFields) {
  LoadTables();
  OpenMainWindow();
  WhileModal(kHomeLocationTemplate, [](DialogWindow* dialog) {
    const struct {
      int id;
      const char* description;
    } fields[] = {
        {kLatitudeFieldId, "a number of degrees from -90 to 90, such as 51.5 (north positive)"},
        {kLongitudeFieldId, "a number of degrees from -180 to 180, such as 0.1 (west positive)"},
    };
    // Each description must match the hint's words exactly, with the field's range, its example
    // and which sign is which direction.
    for (const auto& field : fields) {
      SCOPED_TRACE(field.id);
      QAccessibleInterface* accessible = Accessible(dialog, field.id);
      ASSERT_NE(accessible, nullptr);
      EXPECT_EQ(accessible->text(QAccessible::Description), field.description);
    }
    SendMessage(dialog, WM_COMMAND, IDCANCEL);
  });
  SendMessage(mainHandle_, WM_SYSCOMMAND, kSetLatLongCommand);
  EXPECT_TRUE(modalStepRan_);

  modalStepRan_ = false;
  WhileModal(kRotatorAddressTemplate, [](DialogWindow* dialog) {
    QAccessibleInterface* address = Accessible(dialog, kRotatorAddressFieldId);
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->text(QAccessible::Description),
              "rotctld's HOST:PORT, such as localhost:4533; without a port, 4533");
    SendMessage(dialog, WM_COMMAND, IDCANCEL);
  });
  ExecuteModal(std::make_unique<RotatorAddressDialog>(mainWindow_.get(), kRotatorAddressTemplate));
  EXPECT_TRUE(modalStepRan_);
}

// The items' keys are their shortcuts, read apart from their names ("Map", key F2), while the
// menu shows what the items' texts say: the name, and the key where the tab puts it.
TEST_F(WindowAccessibilityTest, TheSystemMenusKeysAreShortcutsNotPartOfTheNames) {
  LoadTables();
  OpenMainWindow();
  // The key that opens the menu goes to the prefix field, which needs the main window to be active
  // first.
  ASSERT_TRUE(QTest::qWaitForWindowActive(mainHandle_));
  std::vector<std::string> named;
  std::vector<std::string> drawn;
  QString mapKeys;
  QString closeKeys;
  bool opened = false;
  // The popup runs its own event loop, so this zero-delay timer fires while the popup is active.
  // It gathers the names, keys and drawn texts, then closes the popup so the key click returns.
  QTimer::singleShot(0, qApp, [&] {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    opened = true;
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(popup);
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < menu->childCount(); ++i) {
      QAccessibleInterface* item = menu->child(i);
      // Separators are left out here, as they are in the drawn texts and in the expected list
      // below.
      if (item->role() == QAccessible::Separator) continue;
      const QString name = item->text(QAccessible::Name);
      named.push_back(name.toStdString());
      // The key a screen reader says for the item (and AT-SPI gives as its key binding).
      const QString keys = item->text(QAccessible::Accelerator);
      if (name == "Map") mapKeys = keys;
      if (name == "Close") closeKeys = keys;
    }
    for (QAction* action : popup->actions()) {
      if (action->isSeparator()) continue;
      // Rebuilds the text as the menu draws it: the action's text, then a tab and its shortcut in
      // native form when it has one.
      QString text = action->text();
      if (!action->shortcut().isEmpty()) {
        text += '\t' + action->shortcut().toString(QKeySequence::NativeText);
      }
      drawn.push_back(text.toStdString());
    }
    popup->close();
  });
  // Shift+F10 on the prefix field opens the system menu.
  QTest::keyClick(GetDlgItem(mainHandle_, kPrefixFieldId), Qt::Key_F10, Qt::ShiftModifier);
  // Waits until the lambda has seen the popup; a timeout fails here instead of comparing empty
  // lists.
  ASSERT_TRUE(QTest::qWaitFor([&] { return opened; }));
  for (const std::string& name : named) {
    // No name may carry a tab: the key belongs in Accelerator, not in the name.
    EXPECT_EQ(name.find('\t'), std::string::npos) << name;
  }
  EXPECT_EQ(mapKeys, "F2");
  EXPECT_EQ(closeKeys, "Alt+F4");
  // What is drawn: each item of the window's menu as its text gives it.
  std::vector<std::string> expected;
  // The expected texts are the system menu items' own texts, tab and key included, with items
  // flagged MF_SEPARATOR skipped.
  for (const SystemMenu::Item& item : GetSystemMenu(mainHandle_, false)->Items()) {
    if ((item.flags & MF_SEPARATOR) == 0) expected.push_back(item.text);
  }
  EXPECT_EQ(drawn, expected);
}

}  // namespace
