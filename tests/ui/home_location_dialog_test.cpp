// SPDX-License-Identifier: MIT
// The home location dialog: what it shows at opening, what OK stores and saves (also when the
// settings file cannot be written) and what it refuses, that Cancel changes nothing, Help, and
// what the main window shows after a change.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <fstream>

#include "core/home_location.h"
#include "tests/ui/modal_dialog_test.h"
#include "ui/bazvik_application.h"
#include "ui/home_location_dialog.h"

using namespace bazvik;            // NOLINT(google-build-using-namespace)
using namespace bazvik::platform;  // NOLINT(google-build-using-namespace)

namespace {

class HomeLocationDialogTest : public ModalDialogTest<HomeLocationDialog> {
 protected:
  HomeLocationDialogTest() : ModalDialogTest(kHomeLocationTemplate) {}

  static void Fill(DialogWindow* dialog, const char* latitude, const char* longitude) {
    static_cast<QLineEdit*>(GetDlgItem(dialog, kLatitudeFieldId))->setText(latitude);
    static_cast<QLineEdit*>(GetDlgItem(dialog, kLongitudeFieldId))->setText(longitude);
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
      {" 12.5", "+7", 12.5, 7, 12.5, 7},                  // a leading blank and a sign are fine
      {"90", "-180", 90, -180, 90, -180},                 // the bounds themselves
      {"-90", "180", -90, 180, -90, 180},
      {"4.5e1", "0", 45, 0, 45, 0},  // an exponent, as the number rules read it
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

// A field that is no number, or one out of its range, keeps the dialog open: a message names the
// field and its form, the field's text is selected for correction, and nothing is stored or
// saved. The latitude is looked at first; once both are right, OK closes.
TEST_F(HomeLocationDialogTest, OkRefusesAFieldThatIsNoCoordinateAndSelectsItsText) {
  const std::string latitudeForm =
      "Latitude: a number of degrees from -90 to 90, such as 51.5 (north positive)";
  const std::string longitudeForm =
      "Longitude: a number of degrees from -180 to 180, such as 0.1 (west positive)";
  const struct {
    const char* latitudeText;
    const char* longitudeText;
    int refusedField;
  } rows[] = {
      {"52,5", "0.1", kLatitudeFieldId},  // a decimal comma
      {"abc", "0.1", kLatitudeFieldId},
      {"40.42 ", "3.7", kLatitudeFieldId},  // a trailing blank
      {"", "0.1", kLatitudeFieldId},
      {"-", "0.1", kLatitudeFieldId},
      {"999", "0.1", kLatitudeFieldId},
      {"-500", "0.1", kLatitudeFieldId},
      {"90.001", "0.1", kLatitudeFieldId},
      {"1e3", "0.1", kLatitudeFieldId},
      {"abc", "abc", kLatitudeFieldId},  // both wrong: the latitude is named first
      {"51.5", "-500", kLongitudeFieldId},
      {"51.5", "111111111", kLongitudeFieldId},
      {"51.5", "180.5", kLongitudeFieldId},
      {"51.5", "0,1", kLongitudeFieldId},
      {"51.5", "", kLongitudeFieldId},
      {"51.5", "0.1W", kLongitudeFieldId},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string("'") + row.latitudeText + "' / '" + row.longitudeText + "'");
    recorded_.boxes.clear();
    QWidget* owner = nullptr;
    const int result = RunDialog([&](DialogWindow* dialog) {
      owner = dialog;
      Fill(dialog, row.latitudeText, row.longitudeText);
      Press(dialog, IDOK);
      EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
      auto* refused = static_cast<QLineEdit*>(GetDlgItem(dialog, row.refusedField));
      EXPECT_EQ(dialog->focusWidget(), refused) << "the focus goes to it";
      EXPECT_EQ(refused->selectedText(), refused->text()) << "its whole text selected";
      EXPECT_EQ(refused->text(),
                row.refusedField == kLatitudeFieldId ? row.latitudeText : row.longitudeText)
          << "kept as typed";
      EXPECT_EQ(ProgramHomeLocation().latitude, 34.517) << "nothing stored";
      EXPECT_EQ(ProgramHomeLocation().longitude, 118.017);
      EXPECT_FALSE(std::filesystem::exists(SettingsFile())) << "nothing saved";
      // Corrected, OK takes it.
      Fill(dialog, "51.5", "0.1");
      Press(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(recorded_.boxes.size(), 1u);
    EXPECT_EQ(recorded_.boxes[0].owner, owner);
    EXPECT_EQ(recorded_.boxes[0].text,
              row.refusedField == kLatitudeFieldId ? latitudeForm : longitudeForm);
    EXPECT_EQ(recorded_.boxes[0].caption, "Set Lat-Long");
    EXPECT_EQ(recorded_.boxes[0].style, MB_ICONEXCLAMATION);
    EXPECT_EQ(ProgramHomeLocation().latitude, 51.5);
    EXPECT_EQ(ProgramHomeLocation().longitude, 0.1);
    // For the next row: the default home, no settings file.
    ProgramHomeLocation() = DefaultHomeLocation();
    std::filesystem::remove(SettingsFile());
  }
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

TEST_F(HomeLocationDialogTest, TheMainWindowLooksTheTextOnDisplayUpAgainForANewLocation) {
  Type("xs");
  Tick();
  EXPECT_EQ(TextOf(mainHandle_, kHeadingId), "180 degrees");
  EXPECT_EQ(TextOf(mainHandle_, kDistanceId), "1692 miles");
  recorded_.setTexts.clear();

  // Cancel, and OK with the values in force, change nothing on display.
  for (const int button : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(button);
    modalStepRan_ = false;
    WhileModal(kHomeLocationTemplate, [&](DialogWindow* dialog) {
      if (button == IDCANCEL) Fill(dialog, "60", "118.017");
      Press(dialog, button);
    });
    SendMessage(mainHandle_, WM_SYSCOMMAND, kSetLatLongCommand);
    EXPECT_TRUE(modalStepRan_);
    Tick();
    EXPECT_TRUE(recorded_.setTexts.empty());
  }

  // Opened from the system menu; ticks go on while it is open and show nothing new. After OK,
  // the text on display is looked up again: 50 degrees of arc due south, 3000 nautical miles.
  modalStepRan_ = false;
  WhileModal(kHomeLocationTemplate, [this](DialogWindow* dialog) {
    Fill(dialog, "60", "118.017");
    Tick();
    EXPECT_TRUE(recorded_.setTexts.empty());
    Press(dialog, IDOK);
  });
  SendMessage(mainHandle_, WM_SYSCOMMAND, kSetLatLongCommand);
  EXPECT_TRUE(modalStepRan_);
  EXPECT_EQ(ProgramHomeLocation().latitude, 60.0);
  EXPECT_EQ(TextOf(mainHandle_, kHeadingId), "180 degrees");
  EXPECT_EQ(TextOf(mainHandle_, kDistanceId), "3452 miles") << "without a tick or a retyped text";
  EXPECT_EQ(recorded_.setTexts.size(), 5u) << "the five fields, once";
  recorded_.setTexts.clear();
  Tick();
  EXPECT_TRUE(recorded_.setTexts.empty()) << "the next tick has nothing new";
}

}  // namespace
