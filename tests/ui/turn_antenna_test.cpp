// SPDX-License-Identifier: MIT
// Turn Antenna in the main window's system menu, against Hamlib's real rotctld (dummy rotator) on
// a free loopback port and against loopback servers that fail: the heading on display reaches the
// rotator while the window keeps answering, a rotator that cannot be reached is named with the
// reason, and its address can be changed in the address dialog and the turn tried again.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QThreadPool>
#include <cmath>
#include <deque>

#include "station/rotctld_client.h"
#include "tests/station/rotator_test_servers.h"
#include "tests/ui/window_test_support.h"
#include "ui/bazvik_application.h"
#include "ui/home_location_dialog.h"
#include "ui/rotator_address_dialog.h"

using namespace bazvik;            // NOLINT(google-build-using-namespace)
using namespace bazvik::platform;  // NOLINT(google-build-using-namespace)

namespace {

using rotator_test::NothingListening;
using rotator_test::Rotctld;
using rotator_test::ScriptedServer;

// Bound on waiting for a failure to come back: the client's time-out and some.
constexpr int kFailureBoundMs = 15000;

class TurnAntennaTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    LoadTables();
    // Each box of Turn Antenna is followed by the address dialog: the next step runs in it.
    const auto record = LibraryRoutines().messageBox;
    LibraryRoutines().messageBox = [this, record](QWidget* owner, std::string_view text,
                                                  std::string_view caption, std::uint32_t style) {
      const int result = record(owner, text, caption, style);
      if (caption == kTurnAntennaCaption && !dialogSteps_.empty()) {
        WhileModal(kRotatorAddressTemplate, dialogSteps_.front());
        dialogSteps_.pop_front();
      }
      return result;
    };
  }

  // Opens the main window with "g" typed: England, 34 degrees, on display.
  void OpenWithHeading() {
    OpenMainWindow();
    Type("g");
    Tick();
    ASSERT_EQ(TextOf(mainHandle_, kHeadingId), "34 degrees");
  }

  void ChooseTurnAntenna() { SendMessage(mainHandle_, WM_SYSCOMMAND, kTurnAntennaCommand); }

  // Waits, with the window's event loop running, until the rotator at `address` points at
  // `azimuth`; gives the azimuth it read last.
  static double WaitForArrival(const std::string& address, double azimuth) {
    const RotctldClient client(address);
    const auto deadline = std::chrono::steady_clock::now() + rotator_test::kArrivalBound;
    double last = NAN;
    while (std::chrono::steady_clock::now() < deadline) {
      QTest::qWait(100);
      const Result<RotatorPosition> position = client.ReadPosition();
      if (!position.ok()) {
        ADD_FAILURE() << position.error().message;
        break;
      }
      last = position->azimuth;
      if (std::abs(last - azimuth) < 0.1) break;
    }
    return last;
  }

  bool WaitForBoxes(std::size_t count) {
    return QTest::qWaitFor([&] { return recorded_.boxes.size() >= count; }, kFailureBoundMs);
  }

  // Lets every rotator request that was started end, and its answer reach the window.
  static void FinishRequests() {
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(0);
  }

  static QLineEdit* AddressField(DialogWindow* dialog) {
    return qobject_cast<QLineEdit*>(GetDlgItem(dialog, kRotatorAddressFieldId));
  }
  static void Press(DialogWindow* dialog, int id) {
    QTest::mouseClick(GetDlgItem(dialog, id), Qt::LeftButton);
  }

  static std::string FailureText(const std::string& address, const std::string& reason) {
    return "The rotator at " + address + " did not turn the antenna to 34 degrees: " + reason +
           ".\n\nChoose OK to check the rotator's address and try again.";
  }

  std::deque<std::function<void(DialogWindow*)>> dialogSteps_;
};

TEST_F(TurnAntennaTest, WithoutAHeadingOnDisplayAsksForAPrefixAndContactsNobody) {
  ScriptedServer watching(ScriptedServer::Then::kAnswerAndClose, "RPRT 0\n");
  WriteSettings("[Rotator]\nAddress=" + watching.address() + "\n");
  OpenMainWindow();
  Tick();
  ChooseTurnAntenna();  // nothing typed
  Type("q");            // a prefix of no country
  Tick();
  ChooseTurnAntenna();
  ASSERT_EQ(recorded_.boxes.size(), 2u);
  for (const Recorded::Box& box : recorded_.boxes) {
    EXPECT_EQ(box.owner, mainHandle_);
    EXPECT_EQ(box.text, "Type a prefix first.");
    EXPECT_EQ(box.caption, "Turn Antenna");
    EXPECT_EQ(box.style, MB_OK);
  }
  FinishRequests();
  EXPECT_EQ(watching.connections(), 0);
}

TEST_F(TurnAntennaTest, TurnsTheRealRotatorToTheHeadingOnDisplay) {
  Rotctld rotctld;
  ASSERT_TRUE(rotctld.running()) << "rotctld (Debian package libhamlib-utils) did not start";
  WriteSettings("[Rotator]\nAddress=" + rotctld.address() + "\n");
  OpenWithHeading();
  ChooseTurnAntenna();
  EXPECT_NEAR(WaitForArrival(rotctld.address(), 34), 34, 0.1);
  FinishRequests();
  EXPECT_TRUE(recorded_.boxes.empty());
}

// A heading is for the home it was worked out from. From Madrid, Australia's centre in the
// bundled country file (23.7 S, 132.33 E) lies at 79 degrees; from California (37.4 N, 122.1 W)
// at 259, by the spherical initial-bearing formula worked out apart from the program.
TEST_F(TurnAntennaTest, AfterAChangeOfHomeTheHeadingOnDisplayAndTheTurnAreForTheNewHome) {
  Rotctld rotctld;
  ASSERT_TRUE(rotctld.running()) << "rotctld (Debian package libhamlib-utils) did not start";
  WriteSettings("[Rotator]\nAddress=" + rotctld.address() + "\n");
  tables_.reset();
  tables_.emplace("VK,30,Australia,-23.70,-132.33\r\n", "VK,VK\r\n");
  const HomeLocation madrid{40.4, 3.7};

  // Through the home location dialog: the field shows the new heading without a retyped text.
  ProgramHomeLocation() = madrid;
  OpenMainWindow();
  Type("vk6");
  Tick();
  ASSERT_EQ(TextOf(mainHandle_, kHeadingId), "79 degrees");
  WhileModal(kHomeLocationTemplate, [](DialogWindow* dialog) {
    static_cast<QLineEdit*>(GetDlgItem(dialog, kLatitudeFieldId))->setText("37.4");
    static_cast<QLineEdit*>(GetDlgItem(dialog, kLongitudeFieldId))->setText("122.1");
    Press(dialog, IDOK);
  });
  SendMessage(mainHandle_, WM_SYSCOMMAND, kSetLatLongCommand);
  EXPECT_TRUE(modalStepRan_);
  EXPECT_EQ(TextOf(mainHandle_, kHeadingId), "259 degrees");
  ChooseTurnAntenna();
  EXPECT_NEAR(WaitForArrival(rotctld.address(), 259), 259, 0.1);

  // A home changed by any other way is caught at the turn: the heading is worked out again.
  ProgramHomeLocation() = madrid;
  ChooseTurnAntenna();
  EXPECT_NEAR(WaitForArrival(rotctld.address(), 79), 79, 0.1);
  EXPECT_EQ(TextOf(mainHandle_, kHeadingId), "79 degrees");
  FinishRequests();
  EXPECT_TRUE(recorded_.boxes.empty());
}

TEST_F(TurnAntennaTest, WhileASilentRotatorIsAskedTheFieldAnswersThenANewAddressTurnsIt) {
  Rotctld rotctld;
  ASSERT_TRUE(rotctld.running()) << "rotctld (Debian package libhamlib-utils) did not start";
  ScriptedServer silent(ScriptedServer::Then::kNeverAnswer);
  WriteSettings("[Rotator]\nAddress=" + silent.address() + "\n");
  dialogSteps_.push_back([&](DialogWindow* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Rotator Address");
    ASSERT_NE(AddressField(dialog), nullptr);
    EXPECT_EQ(AddressField(dialog)->text().toStdString(), silent.address());
    EXPECT_EQ(AddressField(dialog)->accessibleName(), "Address") << "named after its label";
    Press(dialog, IDHELP_BUTTON);
    ASSERT_EQ(recorded_.help.size(), 1u);
    EXPECT_EQ(recorded_.help[0].requester, dialog);
    EXPECT_EQ(recorded_.help[0].data, "Rotator Address");
    AddressField(dialog)->setText(QString::fromStdString(rotctld.address()));
    Press(dialog, IDOK);
  });
  OpenWithHeading();
  ChooseTurnAntenna();

  // The request waits on the silent daemon; meanwhile the prefix field answers.
  ASSERT_TRUE(QTest::qWaitFor([&] { return silent.connections() == 1; }, kWaitMs));
  QTest::keyClick(GetDlgItem(mainHandle_, kPrefixFieldId), Qt::Key_Backspace);
  Type("xs");
  Tick();
  EXPECT_EQ(TextOf(mainHandle_, kCountryNameId), "South Point");
  EXPECT_EQ(TextOf(mainHandle_, kHeadingId), "180 degrees");
  EXPECT_TRUE(recorded_.boxes.empty());

  // After the time-out: the box, then the dialog, then the turn to the heading that was asked.
  ASSERT_TRUE(WaitForBoxes(1));
  EXPECT_EQ(recorded_.boxes[0].owner, mainHandle_);
  EXPECT_EQ(recorded_.boxes[0].caption, "Turn Antenna");
  EXPECT_EQ(recorded_.boxes[0].text, FailureText(silent.address(), "no answer within 5 seconds"));
  EXPECT_EQ(recorded_.boxes[0].style, MB_ICONEXCLAMATION);
  EXPECT_NEAR(WaitForArrival(rotctld.address(), 34), 34, 0.1);
  EXPECT_TRUE(modalStepRan_);
  EXPECT_EQ(ReadSettings(), "[Rotator]\nAddress=" + rotctld.address() + "\n");
  FinishRequests();
  EXPECT_EQ(recorded_.boxes.size(), 1u);
}

TEST_F(TurnAntennaTest, TheAddressDialogRefusesWhatIsNoAddressAndCancelTriesNothing) {
  NothingListening nothing;
  ScriptedServer other(ScriptedServer::Then::kAnswerAndClose, "RPRT 0\n");
  const std::string settings = "; the shack\n[Rotator]\nAddress=" + nothing.address() + "\n";
  WriteSettings(settings);
  dialogSteps_.push_back([&](DialogWindow* dialog) {
    AddressField(dialog)->setText("shack:");
    Press(dialog, IDOK);
    EXPECT_TRUE(dialog->isVisible()) << "a text that is no address keeps the dialog open";
    AddressField(dialog)->setText(QString::fromStdString(other.address()));
    Press(dialog, IDCANCEL);
  });
  OpenWithHeading();
  ChooseTurnAntenna();
  ASSERT_TRUE(WaitForBoxes(2));
  EXPECT_EQ(recorded_.boxes[0].text, FailureText(nothing.address(), "Connection refused"));
  EXPECT_EQ(recorded_.boxes[1].caption, "Rotator Address");
  EXPECT_EQ(recorded_.boxes[1].text,
            "'shack:' is not an address: an address is HOST:PORT, such as localhost:4533, "
            "192.168.1.20:4533 or [::1]:4533.");
  EXPECT_NE(recorded_.boxes[1].owner, mainHandle_) << "the dialog owns it";
  FinishRequests();
  EXPECT_TRUE(modalStepRan_);
  EXPECT_EQ(recorded_.boxes.size(), 2u);
  EXPECT_EQ(other.connections(), 0) << "Cancel tries no other address";
  EXPECT_EQ(ReadSettings(), settings);
}

TEST_F(TurnAntennaTest, AnAnswerThatComesAfterTheWindowHasGoneIsDropped) {
  ScriptedServer silent(ScriptedServer::Then::kNeverAnswer);
  WriteSettings("[Rotator]\nAddress=" + silent.address() + "\n");
  OpenWithHeading();
  ChooseTurnAntenna();
  ASSERT_TRUE(QTest::qWaitFor([&] { return silent.connections() == 1; }, kWaitMs));
  SendMessage(mainHandle_, WM_SYSCOMMAND, SC_CLOSE);
  ASSERT_TRUE(QTest::qWaitFor([&] { return mainDisposed_; }, kWaitMs));
  FinishRequests();
  EXPECT_TRUE(recorded_.boxes.empty());
}

}  // namespace
