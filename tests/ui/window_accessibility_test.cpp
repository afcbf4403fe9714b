// SPDX-License-Identifier: MIT
// The program's windows as a screen reader meets them, through Qt's accessibility interfaces:
// every field has a name (its label's, or one of its own where it has no label), the results are
// read with their texts, and the buttons are named by their faces.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/ui/window_test_support.h"
#include "ui/about_box.h"
#include "ui/home_location_dialog.h"
#include "ui/platform/custom_controls.h"
#include "ui/rotator_address_dialog.h"

using namespace bazvik;            // NOLINT(google-build-using-namespace)
using namespace bazvik::platform;  // NOLINT(google-build-using-namespace)

namespace {

using WindowAccessibilityTest = WindowTest;

QAccessibleInterface* Accessible(QWidget* window, int id) {
  QWidget* control = GetDlgItem(window, id);
  EXPECT_NE(control, nullptr) << "control " << id;
  return control == nullptr ? nullptr : QAccessible::queryAccessibleInterface(control);
}

struct NamedControl {
  int id;
  const char* name;
};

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
    EXPECT_TRUE(field->state().readOnly);
    QAccessibleTextInterface* text = field->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), result.text);
  }
  QAccessibleInterface* prefix = Accessible(mainHandle_, kPrefixFieldId);
  ASSERT_NE(prefix, nullptr);
  EXPECT_EQ(prefix->text(QAccessible::Value), "g");
  EXPECT_FALSE(prefix->state().readOnly);
}

TEST_F(WindowAccessibilityTest, TheMainWindowsFieldsComeInReadingOrder) {
  LoadTables();
  OpenMainWindow();
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(mainHandle_);
  ASSERT_NE(window, nullptr);
  std::vector<std::string> fields;
  for (int i = 0; i < window->childCount(); ++i) {
    QAccessibleInterface* child = window->child(i);
    if (child == nullptr || child->role() == QAccessible::StaticText) continue;
    fields.push_back(child->text(QAccessible::Name).toStdString());
  }
  EXPECT_EQ(fields, (std::vector<std::string>{"Prefix", "Country key", "Country", "Heading",
                                              "Distance", "CQ Zone"}));
}

TEST_F(WindowAccessibilityTest, AMessageBoxIsWideEnoughForItsCaption) {
  std::optional<int> width;
  std::optional<int> captionWidth;
  QTimer::singleShot(0, qApp, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    width = box->width();
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    // The caption, the window icon and the close button at the least.
    captionWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle()) +
                   2 * box->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    box->accept();
  });
  BorMessageBox(nullptr, "Cannot save.", kSaveProblemCaption, MB_OK);
  ASSERT_TRUE(width.has_value());
  EXPECT_GE(*width, *captionWidth);
}

TEST_F(WindowAccessibilityTest, TheDialogsFieldsAndButtonsAreNamed) {
  LoadTables();
  OpenMainWindow();
  WhileModal(kHomeLocationTemplate, [](DialogWindow* dialog) {
    ExpectNames(dialog, {{kLatitudeFieldId, "Latitude"},
                         {kLongitudeFieldId, "Longitude"},
                         {IDOK, "OK"},
                         {IDCANCEL, "Cancel"},
                         {IDHELP_BUTTON, "Help"}});
    QAccessibleInterface* latitude = Accessible(dialog, kLatitudeFieldId);
    ASSERT_NE(latitude, nullptr);
    EXPECT_EQ(latitude->text(QAccessible::Value), "34.517");
    SendMessage(dialog, WM_COMMAND, IDCANCEL);
  });
  SendMessage(mainHandle_, WM_SYSCOMMAND, kSetLatLongCommand);
  EXPECT_TRUE(modalStepRan_);

  modalStepRan_ = false;
  WhileModal(kAboutBoxTemplate, [](DialogWindow* box) {
    ExpectNames(box, {{IDOK, "OK"}, {102, "Bazvik\nVersion 1.0"}});
    SendMessage(box, WM_COMMAND, IDOK);
  });
  SendMessage(mainHandle_, WM_SYSCOMMAND, kAboutCommand);
  EXPECT_TRUE(modalStepRan_);

  modalStepRan_ = false;
  WhileModal(kRotatorAddressTemplate, [](DialogWindow* dialog) {
    ExpectNames(dialog, {{kRotatorAddressFieldId, "Address"}, {IDOK, "OK"}});
    SendMessage(dialog, WM_COMMAND, IDCANCEL);
  });
  ExecuteModal(std::make_unique<RotatorAddressDialog>(mainWindow_.get(), kRotatorAddressTemplate));
  EXPECT_TRUE(modalStepRan_);
}

}  // namespace
