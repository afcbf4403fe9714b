// SPDX-License-Identifier: MIT
// The map window as a screen reader meets it, offscreen through Qt's accessibility interfaces:
// the pointer readout read with its text, the map a picture whose description follows the target
// and the time, the arrow keys moving a bearing that Enter turns the real rotctld to, the status
// line heard as it changes (failures as alerts), and the panel's labels read before their fields.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QThreadPool>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "core/great_circle.h"
#include "map/map_layout.h"
#include "station/rotctld_client.h"
#include "tests/station/rotator_test_servers.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/manual_clock.h"
#include "tests/ui/window_test_support.h"
#include "ui/announcement.h"
#include "ui/map_window/information_panel.h"
#include "ui/map_window/map_view.h"
#include "ui/map_window/map_window.h"

using namespace bazvik;            // NOLINT(google-build-using-namespace)
using namespace bazvik::platform;  // NOLINT(google-build-using-namespace)

namespace {

using rotator_test::NothingListening;
using rotator_test::Rotctld;
using std::chrono::sys_days;

constexpr int kRotatorBoundMs = 15000;  // a rotator's answer: its time-out and some

// 06:00 UTC at the June solstice: night at the default home (34.5 N, 118 W), day at Perth.
const auto kSolsticeMorning = sys_days{std::chrono::year{2026} / 6 / 21} + std::chrono::hours{6};

class MapWindowAccessibilityTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    LoadTables();
  }

  void TearDown() override {
    mainWindow_.reset();
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(0);
    WindowTest::TearDown();
  }

  // The map window, opened through the main window's system menu after `typed` was looked up.
  MapWindow* OpenMapFor(const QString& typed) {
    OpenMainWindow();
    Type(typed);
    Tick();
    SendMessage(mainHandle_, WM_SYSCOMMAND, kMapCommand);
    MapWindow* map = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* found = qobject_cast<MapWindow*>(top)) map = found;
    }
    EXPECT_NE(map, nullptr);
    if (map != nullptr) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(map));
    }
    return map;
  }

  static QString NameOf(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible == nullptr ? QString() : accessible->text(QAccessible::Name);
  }

  static std::string Description(MapWindow* map) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(map->View());
    return accessible == nullptr ? std::string()
                                 : accessible->text(QAccessible::Description).toStdString();
  }

  static std::string Status(MapWindow* map) {
    return map->statusBar()->currentMessage().toStdString();
  }

  // The point of the map halfway from home to the rim along `bearing`.
  static QPoint Towards(MapWindow* map, double bearing) {
    const double radians = bearing * std::numbers::pi / 180;
    const MapView* view = map->View();
    const double pixels = LayoutMap(QRectF(view->rect()), view->Scene()).radius / 2;
    const QPointF home = view->PointOf(view->Scene().home);
    return (home + QPointF(pixels * std::sin(radians), -pixels * std::cos(radians))).toPoint();
  }

  ManualClock clock_{kSolsticeMorning};
  ScopedOverride<MapWindowSlots> slots_{
      TheMapWindowSlots(),
      MapWindowSlots{[] { return std::vector<std::filesystem::path>{BAZVIK_CTY_DAT}; },
                     [this] { return clock_.Now(); }}};
};

TEST_F(MapWindowAccessibilityTest, ThePointerReadoutIsReadWithWhatItShows) {
  MapWindow* map = OpenMapFor("xs");
  ASSERT_NE(map, nullptr);
  map->resize(1000, 800);
  QTest::qWait(0);
  QLabel* pointer = map->Pointer();
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(NameOf(pointer), "Pointer") << "nothing under the mouse yet";

  // From elsewhere first: a mouse already at the point sends no move.
  QTest::mouseMove(map->View(), Towards(map, 123));
  QTest::mouseMove(map->View(), Towards(map, 34));
  const QString shown = pointer->text();
  ASSERT_TRUE(shown.startsWith(QStringLiteral("34\u00b0  "))) << shown.toStdString();
  EXPECT_EQ(NameOf(pointer), QStringLiteral("Pointer: ") + shown);

  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(map->View(), &leave);
  EXPECT_EQ(pointer->text(), "");
  EXPECT_EQ(NameOf(pointer), "Pointer");
}

// The map is a named picture that takes the keyboard focus, and its description says in words what
// it shows: the target with both paths, the sun at both ends, after each new target and time.
TEST_F(MapWindowAccessibilityTest, TheMapIsAFocusablePictureDescribedAfterEachUpdate) {
  MapWindow* map = OpenMapFor("vk6");
  ASSERT_NE(map, nullptr);
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(map->View());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->role(), QAccessible::Graphic);
  EXPECT_EQ(view->text(QAccessible::Name), "Map");
  EXPECT_EQ(map->View()->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
  EXPECT_EQ(map->View()->focusPolicy() & Qt::ClickFocus, Qt::ClickFocus);
  // The paths as the panel shows them: 260 degrees and 8201 miles, 80 degrees the long way.
  EXPECT_EQ(Description(map),
            "target VK6 (Australia), short path 260 degrees 8201 miles, long path 80 degrees, day "
            "at the DX, night at home");

  // Twelve hours on, a new target: night in Perth, and the morning at home.
  clock_.Advance(std::chrono::hours{12});
  EXPECT_TRUE(map->ShowStation("VK6ABC", "OF78"));
  EXPECT_EQ(Description(map).substr(0, 25), "target VK6ABC (Australia)");
  EXPECT_TRUE(Description(map).ends_with(", night at the DX, day at home")) << Description(map);

  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(GetDlgItem(mainHandle_, kPrefixFieldId), Qt::Key_Backspace);
  }
  Type("q");  // the prefix of no entity
  Tick();
  EXPECT_FALSE(map->Target().has_value());
  EXPECT_EQ(Description(map), "no target, day at home");
}

TEST_F(MapWindowAccessibilityTest, ArrowKeysMoveABearingAndEnterTurnsTheRealRotatorThere) {
  Rotctld rotctld;
  ASSERT_TRUE(rotctld.running()) << "rotctld (Debian package libhamlib-utils) did not start";
  WriteSettings("[Rotator]\nAddress=" + rotctld.address() + "\n");
  MapWindow* map = OpenMapFor("vk6");  // Australia, short path 260 degrees
  ASSERT_NE(map, nullptr);
  MapView* view = map->View();
  view->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }));

  // The first key shows where the bearing starts, the target's short path; then Left and Right
  // move it a degree, Up and Down ten, round through north.
  std::vector<std::pair<Qt::Key, int>> steps = {{Qt::Key_Right, 260},
                                                {Qt::Key_Right, 261},
                                                {Qt::Key_Up, 271},
                                                {Qt::Key_Down, 261},
                                                {Qt::Key_Left, 260}};
  for (int bearing = 270; bearing <= 360; bearing += 10) {
    steps.emplace_back(Qt::Key_Up, bearing % 360);
  }
  steps.emplace_back(Qt::Key_Right, 1);
  for (const auto& [key, bearing] : steps) {
    SCOPED_TRACE(bearing);
    QTest::keyClick(view, key);
    EXPECT_EQ(view->KeyBearing(), bearing);
    const QString degrees = QString::number(bearing) + QChar(0x00b0);
    EXPECT_EQ(map->Pointer()->text(), degrees);
    EXPECT_EQ(NameOf(map->Pointer()), QStringLiteral("Pointer: ") + degrees);
    EXPECT_TRUE(Description(map).starts_with("bearing " + std::to_string(bearing) +
                                             " degrees; target VK6 (Australia), short path 260"))
        << Description(map);
  }
  EXPECT_FALSE(view->Scene().wantedHeading.has_value()) << "moving the bearing turns nothing";

  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(view->Scene().wantedHeading, 1);
  const RotctldClient client(rotctld.address());
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        const Result<RotatorPosition> position = client.ReadPosition();
        return position.ok() && std::abs(position->azimuth - 1) < 0.1;
      },
      static_cast<int>(std::chrono::milliseconds(rotator_test::kArrivalBound).count())));
  EXPECT_TRUE(recorded_.boxes.empty());
}

TEST_F(MapWindowAccessibilityTest, WithoutATargetTheBearingStartsAtNorthAndAfreshForANewOne) {
  NothingListening nothing;
  WriteSettings("[Rotator]\nAddress=" + nothing.address() + "\n");
  MapWindow* map = OpenMapFor("q");  // no target
  ASSERT_NE(map, nullptr);
  MapView* view = map->View();
  QTest::keyClick(view, Qt::Key_Left);
  EXPECT_EQ(view->KeyBearing(), 0);
  QTest::keyClick(view, Qt::Key_Left);
  EXPECT_EQ(view->KeyBearing(), 359);
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(view->Scene().wantedHeading, 359) << "asked for at once";

  EXPECT_TRUE(map->ShowStation("G4ABC", "IO91"));
  EXPECT_FALSE(view->KeyBearing().has_value());
  QTest::keyClick(view, Qt::Key_Right);
  // England's short path (about 34 degrees), not a degree on from the last bearing.
  EXPECT_EQ(view->KeyBearing(),
            HeadingAndDistance(view->Scene().home, *view->Scene().target).heading % 360);
}

// The status line is heard as it changes: its text is the status bar's description; a failure
// is an alert besides, and only a failure.
TEST_F(MapWindowAccessibilityTest, TheStatusLineIsAnnouncedAndFailuresAreAlerts) {
  NothingListening nothing;
  WriteSettings("[Rotator]\nAddress=" + nothing.address() + "\n");
  std::vector<std::string> alerts;  // the description of each alert's source when it was sent
  const ScopedOverride<AnnouncementSlots> recorder{
      TheAnnouncementSlots(), AnnouncementSlots{[&alerts](QAccessibleEvent& alert) {
        auto* source = qobject_cast<QWidget*>(alert.object());
        alerts.push_back(source == nullptr ? "(no widget)"
                                           : source->accessibleDescription().toStdString());
      }}};
  MapWindow* map = OpenMapFor("g");
  ASSERT_NE(map, nullptr);
  QStatusBar* status = map->statusBar();
  const auto described = [status] { return status->accessibleDescription().toStdString(); };

  QTest::mouseClick(map->Panel()->ShortPathButton(), Qt::LeftButton);
  EXPECT_TRUE(described().starts_with("Turning the antenna to 34 degrees")) << described();
  const std::string failed =
      "The rotator at " + nothing.address() + " did not turn the antenna to 34 degrees: ";
  ASSERT_TRUE(QTest::qWaitFor([&] { return Status(map).starts_with(failed); }, kRotatorBoundMs))
      << Status(map);
  EXPECT_EQ(described(), Status(map));
  EXPECT_NE(std::find(alerts.begin(), alerts.end(), Status(map)), alerts.end());
  for (const std::string& alert : alerts) {
    EXPECT_FALSE(alert.starts_with("Turning")) << "a turn asked for is no failure";
  }

  const ScratchFolder folder;
  const std::string saved = (folder / "map.png").string();
  alerts.clear();
  ASSERT_TRUE(map->SaveMap(saved).ok());
  EXPECT_EQ(described(), "Map saved as " + saved + ".");
  EXPECT_TRUE(alerts.empty());

  EXPECT_FALSE(map->SaveMap((folder / "map.gif").string()).ok());
  EXPECT_TRUE(described().starts_with("The map was not saved: ")) << described();
  EXPECT_EQ(alerts, std::vector<std::string>{described()});
}

TEST_F(MapWindowAccessibilityTest, ThePanelsLabelsAreReadJustBeforeTheirFields) {
  MapWindow* map = OpenMapFor("g");
  ASSERT_NE(map, nullptr);
  QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(map->Panel());
  ASSERT_NE(panel, nullptr);
  std::vector<QObject*> order;
  for (int i = 0; i < panel->childCount(); ++i) order.push_back(panel->child(i)->object());
  for (std::size_t i = 0; i < kPanelFieldCount; ++i) {
    SCOPED_TRACE(kPanelFieldNames[i]);
    QLineEdit* field = map->Panel()->Field(static_cast<PanelField>(i));
    const auto at = std::find(order.begin(), order.end(), field);
    ASSERT_NE(at, order.end());
    ASSERT_NE(at, order.begin());
    auto* label = qobject_cast<QLabel*>(*(at - 1));
    ASSERT_NE(label, nullptr) << "a label just before the field";
    EXPECT_EQ(label->buddy(), field);
    EXPECT_EQ(label->text(), QString::fromUtf8(kPanelFieldNames[i]) + ":");
  }
}

}  // namespace
