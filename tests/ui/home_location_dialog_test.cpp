// SPDX-License-Identifier: MIT
// The home location dialog: what it shows at opening, what OK stores and saves (also when the
// settings file cannot be written), that Cancel changes nothing, Help, and what the main window
// shows after a change.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <fstream>

#include "core/home_location.h"
#include "tests/ui/window_test_support.h"
#include "ui/bazvik_application.h"
#include "ui/home_location_dialog.h"

using namespace bazvik;            // NOLINT(google-build-using-namespace)
using namespace bazvik::platform;  // NOLINT(google-build-using-namespace)

namespace {

class HomeLocationDialogTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    LoadTables();
    OpenMainWindow();
  }

  // Runs the dialog as the main window's command does, with `step` done while it is open.
  int RunDialog(std::function<void(DialogWindow*)> step) {
    modalStepRan_ = false;
    WhileModal(kHomeLocationTemplate, std::move(step));
    const int result = ExecuteModal(
        std::make_unique<HomeLocationDialog>(mainWindow_.get(), kHomeLocationTemplate));
    EXPECT_TRUE(modalStepRan_);
    return result;
  }

  static void Fill(DialogWindow* dialog, const char* latitude, const char* longitude) {
    static_cast<QLineEdit*>(GetDlgItem(dialog, kLatitudeFieldId))->setText(latitude);
    static_cast<QLineEdit*>(GetDlgItem(dialog, kLongitudeFieldId))->setText(longitude);
  }
  static void Press(DialogWindow* dialog, int id) {
    QTest::mouseClick(GetDlgItem(dialog, id), Qt::LeftButton);
  }
};

TEST_F(HomeLocationDialogTest, OpensWithTheLocationInForceInThreeDecimals) {
  const struct {
    HomeLocation home;
    const char* latitude;
    const char* longitude;
  } rows[] = {{DefaultHomeLocation(), "34.517", "118.017"},
              {{5.5, -0.25}, " 5.500", "-0.250"},
              {{34.5174, 118.0166}, "34.517", "118.017"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.latitude);
    ProgramHomeLocation() = row.home;
    RunDialog([&](DialogWindow* dialog) {
      EXPECT_EQ(dialog->windowTitle(), "Set Home Latitude and Longitute");
      EXPECT_EQ(ControlText(GetDlgItem(dialog, kLatitudeFieldId)), row.latitude);
      EXPECT_EQ(ControlText(GetDlgItem(dialog, kLongitudeFieldId)), row.longitude);
      Press(dialog, IDCANCEL);
    });
  }
}

TEST_F(HomeLocationDialogTest, OkStoresTheTypedValuesAndSavesThemWithThreeDecimals) {
  const struct {
    const char* latitudeText;
    const char* longitudeText;
    double latitude;
    double longitude;
    double savedLatitude;  // as the next start loads it
    double savedLongitude;
  } rows[] = {
      {"34.5174", "118.017", 34.5174, 118.017, 34.517, 118.017},
      {"-33.9", "-151.2", -33.9, -151.2, -33.9, -151.2},  // south, and east of Greenwich
      {"abc", "", 0, 0, 0, 0},                            // no number: 0, no message
      {" 12.5", "12.5 ", 12.5, 0, 12.5, 0},               // a leading blank only is fine
      {"500", "118.017", 500, 118.017, 500, 118.017},     // no range check
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.latitudeText) + " / " + row.longitudeText);
    ProgramHomeLocation() = DefaultHomeLocation();
    const int result = RunDialog([&](DialogWindow* dialog) {
      Fill(dialog, row.latitudeText, row.longitudeText);
      Press(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(ProgramHomeLocation().latitude, row.latitude);
    EXPECT_EQ(ProgramHomeLocation().longitude, row.longitude);
    HomeLocation saved;
    LoadHomeLocation(saved);
    EXPECT_EQ(saved.latitude, row.savedLatitude);
    EXPECT_EQ(saved.longitude, row.savedLongitude);
  }
  EXPECT_TRUE(recorded_.boxes.empty());

  // Enter in a field is OK as well.
  const int result = RunDialog([](DialogWindow* dialog) {
    Fill(dialog, "1", "2");
    QTest::keyClick(GetDlgItem(dialog, kLatitudeFieldId), Qt::Key_Return);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(ProgramHomeLocation().latitude, 1.0);
}

TEST_F(HomeLocationDialogTest, CancelEscapeAndTheCloseItemChangeNothing) {
  const struct {
    const char* how;
    std::function<void(DialogWindow*)> close;
  } rows[] = {
      {"Cancel", [](DialogWindow* dialog) { Press(dialog, IDCANCEL); }},
      {"Escape",
       [](DialogWindow* dialog) {
         QTest::keyClick(GetDlgItem(dialog, kLongitudeFieldId), Qt::Key_Escape);
       }},
      {"Close item", [](DialogWindow* dialog) { SendMessage(dialog, WM_SYSCOMMAND, SC_CLOSE); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.how);
    const int result = RunDialog([&](DialogWindow* dialog) {
      Fill(dialog, "-33.9", "-151.2");
      row.close(dialog);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(ProgramHomeLocation().latitude, 34.517);
    EXPECT_EQ(ProgramHomeLocation().longitude, 118.017);
    EXPECT_FALSE(std::filesystem::exists(SettingsFile())) << "nothing saved";
  }
}

TEST_F(HomeLocationDialogTest, HelpAsksForSettingOwnCoordsAndLeavesTheDialogOpen) {
  RunDialog([&](DialogWindow* dialog) {
    Press(dialog, IDHELP_BUTTON);
    ASSERT_EQ(recorded_.help.size(), 1u);
    EXPECT_EQ(recorded_.help[0].requester, dialog);
    EXPECT_EQ(recorded_.help[0].file, "bazvik.hlp");
    EXPECT_EQ(recorded_.help[0].command, HELP_KEY);
    EXPECT_EQ(recorded_.help[0].data, "Setting Own Coords");
    EXPECT_TRUE(dialog->isVisible());
    Press(dialog, IDCANCEL);
  });
}

TEST_F(HomeLocationDialogTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheValuesStayInForce) {
  // The settings folder would lie below a regular file: no write can succeed, also for root.
  std::ofstream(root_ / "plain-file") << "x";
  setenv("XDG_CONFIG_HOME", (root_ / "plain-file" / "below").c_str(), 1);
  QWidget* owner = nullptr;
  const int result = RunDialog([&](DialogWindow* dialog) {
    owner = dialog;
    Fill(dialog, "-33.9", "-151.2");
    Press(dialog, IDOK);
  });
  EXPECT_EQ(result, IDOK) << "closes after the message";
  ASSERT_EQ(recorded_.boxes.size(), 1u);
  EXPECT_EQ(recorded_.boxes[0].owner, owner);
  EXPECT_EQ(recorded_.boxes[0].text, "Problem with Bazvik.Ini");
  EXPECT_EQ(recorded_.boxes[0].caption, "Save Settings");
  EXPECT_EQ(recorded_.boxes[0].style, 0u);
  EXPECT_EQ(ProgramHomeLocation().latitude, -33.9);
  EXPECT_EQ(ProgramHomeLocation().longitude, -151.2);
}

TEST_F(HomeLocationDialogTest, TheMainWindowShowsANewLocationFromTheNextChangeOfThePrefix) {
  Type("xs");
  Tick();
  EXPECT_EQ(TextOf(mainHandle_, kHeadingId), "180 degrees");
  EXPECT_EQ(TextOf(mainHandle_, kDistanceId), "1692 miles");
  recorded_.setTexts.clear();

  // Opened from the system menu; ticks go on while it is open and show nothing new.
  modalStepRan_ = false;
  WhileModal(kHomeLocationTemplate, [this](DialogWindow* dialog) {
    Fill(dialog, "60", "118.017");
    Tick();
    Press(dialog, IDOK);
  });
  SendMessage(mainHandle_, WM_SYSCOMMAND, kSetLatLongCommand);
  EXPECT_TRUE(modalStepRan_);
  EXPECT_EQ(ProgramHomeLocation().latitude, 60.0);
  Tick();
  EXPECT_TRUE(recorded_.setTexts.empty());
  EXPECT_EQ(TextOf(mainHandle_, kDistanceId), "1692 miles") << "kept until the text changes";

  // A character deleted and typed again: 50 degrees of arc due south, 3000 nautical miles.
  QTest::keyClick(GetDlgItem(mainHandle_, kPrefixFieldId), Qt::Key_Backspace);
  Tick();
  Type("s");
  Tick();
  EXPECT_EQ(TextOf(mainHandle_, kHeadingId), "180 degrees");
  EXPECT_EQ(TextOf(mainHandle_, kDistanceId), "3452 miles");
}

}  // namespace
