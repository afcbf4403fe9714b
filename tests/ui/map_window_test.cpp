// SPDX-License-Identifier: MIT
// The map window opened from the main window's system menu, offscreen: it follows the typed text
// (by cty.dat's whole-call rules when a cty.dat is there, by the main window's answer when not),
// its panel's texts, turning by click and by path against Hamlib's real rotctld (dummy rotator),
// the needle that follows the rotator, a rotator that cannot be reached said in the status line
// and never in a box, the saved files, and its place and size kept in the settings file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QThreadPool>
#include <QUdpSocket>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <regex>

#include "core/maidenhead_locator.h"
#include "live/live_settings.h"
#include "map/map_layout.h"
#include "station/rotator_address.h"
#include "station/rotctld_client.h"
#include "tests/station/rotator_test_servers.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/manual_clock.h"
#include "tests/ui/spots_window/spots_test_support.h"
#include "tests/ui/window_test_support.h"
#include "ui/antenna_control.h"
#include "ui/help_topics.h"
#include "ui/home_location_dialog.h"
#include "ui/map_window/information_panel.h"
#include "ui/map_window/map_view.h"
#include "ui/map_window/map_window.h"
#include "ui/platform/system_menu.h"
#include "ui/spots_window/live_hub.h"
#include "ui/spots_window/spot_filter_model.h"
#include "ui/spots_window/spot_list_model.h"
#include "ui/spots_window/spots_window.h"

using namespace bazvik;            // NOLINT(google-build-using-namespace)
using namespace bazvik::platform;  // NOLINT(google-build-using-namespace)

namespace {

using rotator_test::NothingListening;
using rotator_test::Rotctld;
using rotator_test::ScriptedServer;
using std::chrono::sys_days;

constexpr int kRotatorBoundMs = 15000;  // a rotator's answer: its time-out and some

// 06:00 UTC at the June solstice: night at the default home (34.5 N, 118 W, 22:08 local mean
// time), afternoon in the middle of Australia.
const auto kSolsticeMorning = sys_days{std::chrono::year{2026} / 6 / 21} + std::chrono::hours{6};

// England of the test tables, as the main window's answer places it.
constexpr GeoPoint kEngland{51.5, 0.1};

class MapWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    LoadTables();
  }

  // The map window, opened through the main window's system menu.
  MapWindow* OpenMap() {
    SendMessage(mainHandle_, WM_SYSCOMMAND, kMapCommand);
    MapWindow* map = FindMap();
    EXPECT_NE(map, nullptr);
    if (map != nullptr) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(map));
    }
    return map;
  }

  static MapWindow* FindMap() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* map = qobject_cast<MapWindow*>(top)) return map;
    }
    return nullptr;
  }

  static std::string Panel(MapWindow* map, PanelField field) {
    return map->Panel()->Field(field)->text().toStdString();
  }

  static std::string Status(MapWindow* map) {
    return map->statusBar()->currentMessage().toStdString();
  }

  static bool StatusSays(MapWindow* map, const std::string& part) {
    return QTest::qWaitFor([&] { return Status(map).find(part) != std::string::npos; },
                           kRotatorBoundMs);
  }

  // The point of the map halfway from home to the rim along `bearing`: on this map every
  // straight line from the centre is a great circle, its direction from north up the bearing.
  static QPoint Towards(MapWindow* map, double bearing) {
    const double radians = bearing * std::numbers::pi / 180;
    const MapView* view = map->View();
    const double pixels = LayoutMap(QRectF(view->rect()), view->Scene()).radius / 2;
    const QPointF home = view->PointOf(view->Scene().home);
    return (home + QPointF(pixels * std::sin(radians), -pixels * std::cos(radians))).toPoint();
  }

  // Waits, with the event loop running, until the rotator at `address` points at `azimuth`;
  // gives the azimuth it read last.
  static double WaitForArrival(const std::string& address, double azimuth) {
    const RotctldClient client(address);
    const auto deadline = std::chrono::steady_clock::now() + rotator_test::kArrivalBound;
    double last = NAN;
    while (std::chrono::steady_clock::now() < deadline) {
      QTest::qWait(100);
      const Result<RotatorPosition> position = client.ReadPosition();
      if (!position.ok()) break;
      last = position->azimuth;
      if (std::abs(last - azimuth) < 0.1) break;
    }
    return last;
  }

  void TearDown() override {
    // The map window goes with the main window; requests still on their way end first.
    mainWindow_.reset();
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(0);
    WindowTest::TearDown();
  }

  // No cty.dat unless a test gives one, and a clock that stands still unless a test moves it.
  // The windows' timers run on real time unless a test puts `timers_` in their slot.
  ManualClock clock_{kSolsticeMorning};
  ScopedOverride<MapWindowSlots> slots_{
      TheMapWindowSlots(), MapWindowSlots{[] { return std::vector<std::filesystem::path>(); },
                                          [this] { return clock_.Now(); }}};
  std::optional<ScopedOverride<WindowTimerSlots>> timers_;
  void RunTimersOnTheClock() { timers_.emplace(TheWindowTimerSlots(), clock_.TimerSlots()); }
};

TEST_F(MapWindowTest, MapFollowsTheItemAfterTurnAntennaAndItsKeyWithoutTouchingTheFields) {
  OpenMainWindow();
  const std::vector<SystemMenu::Item>& items = GetSystemMenu(mainHandle_, false)->Items();
  std::size_t turn = 0;
  while (turn < items.size() && items[turn].id != kTurnAntennaCommand) ++turn;
  ASSERT_LT(turn + 1, items.size());
  EXPECT_EQ(items[turn + 1].id, kMapCommand) << "right after Turn Antenna";
  EXPECT_EQ(items[turn + 1].text, "Ma&p\tF2");
  EXPECT_EQ(FindMap(), nullptr) << "nothing of the map before it is asked for";

  Type("g");
  Tick();
  QTest::keyClick(GetDlgItem(mainHandle_, kPrefixFieldId), Qt::Key_F2);
  MapWindow* map = FindMap();
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->isVisible());
  EXPECT_TRUE(map->windowTitle().contains("Map"));
  EXPECT_EQ(Outputs(),
            (std::vector<std::string>{"England", "G", "14", "34 degrees", "5404 miles"}));
  EXPECT_EQ(TextOf(mainHandle_, kPrefixFieldId), "g");
}

TEST_F(MapWindowTest, WithoutCtyDatTheMainWindowsAnswerMovesTheTarget) {
  OpenMainWindow();
  Type("g");
  Tick();
  MapWindow* map = OpenMap();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(map->Target().has_value()) << "the text typed before the map opened";
  EXPECT_EQ(map->Target()->entity, "England");
  ASSERT_TRUE(map->View()->Scene().target.has_value());
  EXPECT_EQ(map->View()->Scene().target->latitude, kEngland.latitude);
  EXPECT_EQ(map->View()->Scene().target->longitude, kEngland.longitude);

  QTest::keyClick(GetDlgItem(mainHandle_, kPrefixFieldId), Qt::Key_Backspace);
  Type("xs");
  Tick();
  ASSERT_TRUE(map->Target().has_value());
  EXPECT_EQ(map->Target()->entity, "South Point");
  EXPECT_EQ(map->View()->Scene().target->latitude, 10);
  EXPECT_EQ(Panel(map, PanelField::kShortPath), "180\u00b0  1692 mi  2724 km");

  QTest::keyClick(GetDlgItem(mainHandle_, kPrefixFieldId), Qt::Key_Backspace);
  QTest::keyClick(GetDlgItem(mainHandle_, kPrefixFieldId), Qt::Key_Backspace);
  Type("q");  // a prefix of no country
  Tick();
  EXPECT_FALSE(map->Target().has_value());
  EXPECT_FALSE(map->View()->Scene().target.has_value());
  EXPECT_EQ(Panel(map, PanelField::kEntity), "");
  EXPECT_FALSE(map->Panel()->ShortPathButton()->isEnabled());
}

TEST_F(MapWindowTest, WithCtyDatTheWholeCallRulesDecide) {
  ScopedOverride<MapWindowSlots> cty{
      TheMapWindowSlots(),
      MapWindowSlots{[] { return std::vector<std::filesystem::path>{BAZVIK_CTY_DAT}; },
                     [] { return kSolsticeMorning; }}};
  OpenMainWindow();
  MapWindow* map = OpenMap();
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(map->Target().has_value());

  struct Case {
    const char* typed;
    const char* entity;  // nullptr: no target
    const char* mainCountry;
  } cases[] = {
      {"vk6abc", "Australia", ""},       // the main window's tables know no VK
      {"g4abc/mm", nullptr, "England"},  // maritime mobile: no entity, whatever the prefix says
      {"kh6/g4abc", "Hawaii", ""},
      {"g4abc", "England", "England"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    QLineEdit* field = qobject_cast<QLineEdit*>(GetDlgItem(mainHandle_, kPrefixFieldId));
    ASSERT_NE(field, nullptr);
    field->clear();
    Type(c.typed);
    Tick();
    EXPECT_EQ(TextOf(mainHandle_, kCountryNameId), c.mainCountry);
    if (c.entity == nullptr) {
      EXPECT_FALSE(map->Target().has_value());
    } else {
      ASSERT_TRUE(map->Target().has_value());
      EXPECT_EQ(map->Target()->entity, c.entity);
    }
  }
}

TEST_F(MapWindowTest, ThePanelNamesEveryFieldAndShowsTheTargetAndTheSunAtBothEnds) {
  ScopedOverride<MapWindowSlots> cty{
      TheMapWindowSlots(),
      MapWindowSlots{[] { return std::vector<std::filesystem::path>{BAZVIK_CTY_DAT}; },
                     [] { return kSolsticeMorning; }}};
  OpenMainWindow();
  Type("vk6abc");
  Tick();
  MapWindow* map = OpenMap();
  ASSERT_NE(map, nullptr);

  for (std::size_t i = 0; i < kPanelFieldCount; ++i) {
    const QLineEdit* field = map->Panel()->Field(static_cast<PanelField>(i));
    EXPECT_EQ(field->accessibleName().toStdString(), kPanelFieldNames[i]);
    EXPECT_FALSE(field->accessibleName().isEmpty());
    EXPECT_TRUE(field->isReadOnly());
  }
  // cty.dat: Australia, -23.70 / 132.33 E, zones 29 and 58 for VK6; the call area's zone.
  const struct {
    PanelField field;
    const char* text;
  } expected[] = {
      {PanelField::kEntity, "Australia"},
      {PanelField::kPrefix, "VK"},
      {PanelField::kCqZone, "29"},
      {PanelField::kItuZone, "58"},
      {PanelField::kContinent, "OC"},
      {PanelField::kLocator, "PG66dh"},
      {PanelField::kShortPath, "260\u00b0  8201 mi  13199 km"},
      {PanelField::kLongPath, "80\u00b0  16655 mi  26804 km"},
      {PanelField::kDxTime, "2026-06-21 14:00 AWST"},
      {PanelField::kDxZone, "Australia/Perth"},
      {PanelField::kDxSunPlace, "place of the zone Australia/Perth"},
      {PanelField::kDxState, "day"},
      {PanelField::kHomeState, "night"},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(kPanelFieldNames[static_cast<std::size_t>(e.field)]);
    EXPECT_EQ(Panel(map, e.field), e.text);
  }
  // The winter sun at Perth, where the call area puts the station (not in the middle of
  // Australia, where it would rise at about 21:50 and set at about 08:33): transit at about 04:17
  // UTC, about 5 h 02 min either side of it (cos H = tan 31.95 tan 23.44, and the refraction), so
  // up at about 23:15 and down at about 09:19.
  const std::regex sunForm(R"(rise (\d\d):(\d\d), set (\d\d):(\d\d) UTC)");
  std::smatch dx;
  const std::string dxSun = Panel(map, PanelField::kDxSun);
  ASSERT_TRUE(std::regex_match(dxSun, dx, sunForm)) << dxSun;
  const int rise = std::stoi(dx[1]) * 60 + std::stoi(dx[2]);
  const int set = std::stoi(dx[3]) * 60 + std::stoi(dx[4]);
  EXPECT_NEAR(rise, 23 * 60 + 15, 8);
  EXPECT_NEAR(set, 9 * 60 + 19, 8);
  EXPECT_TRUE(std::regex_match(Panel(map, PanelField::kHomeSun), sunForm));
}

TEST_F(MapWindowTest, ShowStationTakesTheLocatorForThePositionAndRefusesWhatIsNoPlace) {
  ScopedOverride<MapWindowSlots> cty{
      TheMapWindowSlots(),
      MapWindowSlots{[] { return std::vector<std::filesystem::path>{BAZVIK_CTY_DAT}; },
                     [] { return kSolsticeMorning; }}};
  OpenMainWindow();
  MapWindow* map = OpenMap();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(map->ShowStation("vk6abc", "QF56"));
  ASSERT_TRUE(map->Target().has_value());
  EXPECT_EQ(map->Target()->entity, "Australia");
  const GeoPoint sydney = *LocatorCentre("QF56");
  EXPECT_EQ(map->View()->Scene().target->latitude, sydney.latitude);
  EXPECT_EQ(map->View()->Scene().target->longitude, sydney.longitude);
  EXPECT_EQ(Panel(map, PanelField::kLocator), "QF56");
  EXPECT_EQ(Panel(map, PanelField::kDxZone), "Australia/Sydney") << "the locator's zone";
  EXPECT_EQ(Panel(map, PanelField::kDxSunPlace), "locator QF56");
  // A field alone is no better than the entity: the map stays at Australia's centre, the sun
  // goes to the call area's place.
  ASSERT_TRUE(map->ShowStation("vk6abc", "QF"));
  EXPECT_EQ(Panel(map, PanelField::kLocator), "PG66dh");
  EXPECT_EQ(Panel(map, PanelField::kDxSunPlace), "place of the zone Australia/Perth");

  EXPECT_FALSE(map->ShowStation("g4abc/mm"));
  EXPECT_EQ(map->Target()->entity, "Australia") << "a refused station leaves the target";
  ASSERT_TRUE(map->ShowStation("g4abc/mm", "IN80"));  // at sea, but placed by its square
  EXPECT_EQ(Panel(map, PanelField::kEntity), "");
  EXPECT_EQ(Panel(map, PanelField::kLocator), "IN80");
}

// WSJT-X's datagrams in the shape its Status has, written by the Spots window's tests.
struct WsjtxDatagrams : SpotsTest {
  using SpotsTest::Decode;
  using SpotsTest::FreeUdpPort;
  using SpotsTest::Status;
};

// With Follow WSJT-X (on by default), the station WSJT-X works becomes the map's target, placed
// by its own square; the map window opens for it, and the main window's fields stay as they are.
TEST_F(MapWindowTest, WsjtxsStationBecomesTheMapsTargetThroughTheSpotsWindow) {
  ScopedOverride<MapWindowSlots> cty{
      TheMapWindowSlots(),
      MapWindowSlots{[] { return std::vector<std::filesystem::path>{BAZVIK_CTY_DAT}; },
                     [] { return kSolsticeMorning; }}};
  WsjtxSettings wsjtx;
  wsjtx.port = WsjtxDatagrams::FreeUdpPort();
  ASSERT_TRUE(SaveWsjtxSettings(wsjtx));
  OpenMainWindow();
  Type("g");
  Tick();
  SendMessage(mainHandle_, WM_SYSCOMMAND, kSpotsCommand);
  EXPECT_EQ(FindMap(), nullptr);

  const QByteArray status = WsjtxDatagrams::Status("JA1XYZ", "PM95");
  QUdpSocket sender;
  ASSERT_EQ(sender.writeDatagram(status, QHostAddress::LocalHost, wsjtx.port), status.size());
  ASSERT_TRUE(QTest::qWaitFor(
      [] { return FindMap() != nullptr && FindMap()->Target().has_value(); }, kWaitMs));
  MapWindow* map = FindMap();
  EXPECT_EQ(map->Target()->call, "JA1XYZ");
  EXPECT_EQ(map->Target()->entity, "Japan");
  const GeoPoint pm95 = *LocatorCentre("PM95");
  EXPECT_EQ(map->View()->Scene().target->latitude, pm95.latitude);
  EXPECT_EQ(map->View()->Scene().target->longitude, pm95.longitude);
  EXPECT_EQ(Panel(map, PanelField::kLocator), "PM95");
  EXPECT_EQ(TextOf(mainHandle_, kPrefixFieldId), "g");
  EXPECT_EQ(Outputs(),
            (std::vector<std::string>{"England", "G", "14", "34 degrees", "5404 miles"}));
}

// A new home from the home location dialog reaches the map at once, and every row of the Spots
// window is annotated afresh: from London the centre of PM95 lies at 32 degrees, 5931 miles.
TEST_F(MapWindowTest, ANewHomeMovesTheMapAndTheSpotsRowsAtOnce) {
  const std::filesystem::path data = root_ / "data";
  std::filesystem::create_directories(data / "bazvik");
  std::filesystem::copy_file(BAZVIK_CTY_DAT, data / "bazvik" / "cty.dat");
  const ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", data.string());
  WsjtxSettings wsjtx;
  wsjtx.port = WsjtxDatagrams::FreeUdpPort();
  ASSERT_TRUE(SaveWsjtxSettings(wsjtx));
  OpenMainWindow();
  MapWindow* map = OpenMap();
  ASSERT_NE(map, nullptr);
  SendMessage(mainHandle_, WM_SYSCOMMAND, kSpotsCommand);
  SpotsWindow* spots = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<SpotsWindow*>(top)) spots = found;
  }
  ASSERT_NE(spots, nullptr);
  const QByteArray decode = WsjtxDatagrams::Decode("CQ DX JA1XYZ PM95");
  QUdpSocket sender;
  ASSERT_EQ(sender.writeDatagram(decode, QHostAddress::LocalHost, wsjtx.port), decode.size());
  const auto cell = [&](int column) {
    return spots->Shown()->index(0, column).data().toString().toStdString();
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return spots->Shown()->rowCount() == 1; }, kWaitMs));
  EXPECT_NE(cell(SpotListModel::kHeadingColumn), std::to_string(kHeadingToPm95));

  WhileModal(kHomeLocationTemplate, [](DialogWindow* dialog) {
    static_cast<QLineEdit*>(GetDlgItem(dialog, kLatitudeFieldId))->setText("51.5");
    static_cast<QLineEdit*>(GetDlgItem(dialog, kLongitudeFieldId))->setText("0.1");
    QTest::mouseClick(GetDlgItem(dialog, IDOK), Qt::LeftButton);
  });
  SendMessage(mainHandle_, WM_SYSCOMMAND, kSetLatLongCommand);
  EXPECT_TRUE(modalStepRan_);
  EXPECT_EQ(map->View()->Scene().home.latitude, 51.5);
  EXPECT_EQ(map->View()->Scene().home.longitude, 0.1);
  EXPECT_EQ(cell(SpotListModel::kHeadingColumn), std::to_string(kHeadingToPm95));
  EXPECT_EQ(cell(SpotListModel::kDistanceColumn), std::to_string(kDistanceToPm95));
}

TEST_F(MapWindowTest, AClickAndTheLongPathButtonTurnTheRealRotator) {
  Rotctld rotctld;
  ASSERT_TRUE(rotctld.running()) << "rotctld (Debian package libhamlib-utils) did not start";
  WriteSettings("[Rotator]\nAddress=" + rotctld.address() + "\n");
  OpenMainWindow();
  Type("xs");  // South Point: due south, long path due north
  Tick();
  MapWindow* map = OpenMap();
  ASSERT_NE(map, nullptr);

  // On a disc of 200 pixels or more the click's rounding to a whole pixel turns the bearing by
  // 0.2 degrees at most.
  map->resize(1000, 800);
  QTest::qWait(0);
  const double radius = LayoutMap(QRectF(map->View()->rect()), map->View()->Scene()).radius;
  ASSERT_GE(radius, 200);
  QTest::mouseMove(map->View(), Towards(map, 34));
  const QLabel* pointer = map->Pointer();
  ASSERT_NE(pointer, nullptr);
  // Halfway to the rim is a quarter of the way round the Earth, 6214 miles, give or take the
  // miles of the pixel the pointer was rounded to.
  const std::string readout = pointer->text().toStdString();
  std::smatch miles;
  ASSERT_TRUE(std::regex_search(readout, miles, std::regex("^34\u00b0  (\\d+) mi"))) << readout;
  const double milesPerPixel = 2 * 6214 / radius;
  EXPECT_NEAR(std::stoi(miles[1]), 6214, milesPerPixel) << readout;
  QTest::mouseClick(map->View(), Qt::LeftButton, {}, Towards(map, 34));
  EXPECT_NEAR(WaitForArrival(rotctld.address(), 34), 34, 0.1);
  EXPECT_TRUE(StatusSays(map, "turns the antenna to 34 degrees")) << Status(map);
  EXPECT_EQ(map->View()->Scene().wantedHeading, 34);

  QTest::mouseClick(map->Panel()->LongPathButton(), Qt::LeftButton);
  EXPECT_NEAR(WaitForArrival(rotctld.address(), 0), 0, 0.1);
  EXPECT_TRUE(recorded_.boxes.empty());
}

TEST_F(MapWindowTest, TheNeedleFollowsTheRotatorsHeading) {
  Rotctld rotctld;
  ASSERT_TRUE(rotctld.running()) << "rotctld (Debian package libhamlib-utils) did not start";
  WriteSettings("[Rotator]\nAddress=" + rotctld.address() + "\n");
  OpenMainWindow();
  MapWindow* map = OpenMap();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(RotctldClient(rotctld.address()).Turn(120).ok());
  const auto needleAt = [&](double azimuth) {
    const std::optional<double> needle = map->View()->Scene().rotatorHeading;
    return needle && std::abs(*needle - azimuth) < 0.1;
  };
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return needleAt(120); },
      static_cast<int>(std::chrono::milliseconds(rotator_test::kArrivalBound).count())));
  EXPECT_TRUE(recorded_.boxes.empty());
}

// Without a saved address the rotator is watched where a turn would go, rotctld's default. Other
// programs and tests may use that port, so either outcome shows that it was asked: a needle
// (something answers there) or the status line naming it (nothing does).
TEST_F(MapWindowTest, WithoutASavedAddressTheRotatorIsAskedAtRotctldsDefault) {
  OpenMainWindow();
  MapWindow* map = OpenMap();
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return map->View()->Scene().rotatorHeading.has_value() ||
               Status(map).starts_with("The rotator at localhost:4533 cannot be read: ");
      },
      kRotatorBoundMs))
      << Status(map);
  EXPECT_FALSE(ReadSettings().has_value()) << "nothing saved";
}

// The program has one antenna state, and the map shows it whichever window turned: the green
// needle of a turn asked for goes when the turn fails, and the status line names the reason; once
// rotctld answers again, its error goes; turns from the main window and the Spots window reach
// the status line and the needle.
TEST_F(MapWindowTest, TheNeedlesAndTheStatusLineShowTheAntennaAfterAFailedAndAGoodTurn) {
  Rotctld rotctld;
  ASSERT_TRUE(rotctld.running()) << "rotctld (Debian package libhamlib-utils) did not start";
  NothingListening nothing;
  WriteSettings("[Rotator]\nAddress=" + nothing.address() + "\n");
  WsjtxSettings wsjtx;  // the Spots window's, on a free port
  wsjtx.port = WsjtxDatagrams::FreeUdpPort();
  ASSERT_TRUE(SaveWsjtxSettings(wsjtx));
  OpenMainWindow();
  Type("g");
  Tick();
  MapWindow* map = OpenMap();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(StatusSays(map, "cannot be read: Connection refused"));

  QTest::mouseClick(map->Panel()->ShortPathButton(), Qt::LeftButton);
  EXPECT_EQ(map->View()->Scene().wantedHeading, 34) << "asked for";
  ASSERT_TRUE(StatusSays(map, "did not turn"));
  EXPECT_EQ(Status(map), "The rotator at " + nothing.address() +
                             " did not turn the antenna to 34 degrees: Connection refused.");
  EXPECT_FALSE(map->View()->Scene().wantedHeading.has_value()) << "no needle for a failed turn";
  EXPECT_FALSE(map->View()->Scene().rotatorHeading.has_value());

  // rotctld comes back: its needle shows, and the old error goes.
  ASSERT_TRUE(SaveRotatorAddress(rotctld.address()));
  const int arrival =
      static_cast<int>(std::chrono::milliseconds(rotator_test::kArrivalBound).count());
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return map->View()->Scene().rotatorHeading.has_value(); }, arrival));
  EXPECT_EQ(Status(map), "");
  EXPECT_EQ(map->statusBar()->accessibleDescription(), "") << "nor is it read any more";

  // A turn from the main window.
  SendMessage(mainHandle_, WM_SYSCOMMAND, kTurnAntennaCommand);
  EXPECT_EQ(map->View()->Scene().wantedHeading, 34);
  EXPECT_EQ(Status(map),
            "Turning the antenna to 34 degrees (rotator at " + rotctld.address() + ")...");
  ASSERT_TRUE(StatusSays(map, "turns the antenna to 34 degrees")) << Status(map);
  EXPECT_EQ(map->View()->Scene().wantedHeading, 34) << "kept once done";
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        const std::optional<double> needle = map->View()->Scene().rotatorHeading;
        return needle && std::abs(*needle - 34) < 0.1;
      },
      arrival));

  // A turn from the Spots window: the map and the Spots window's line say the same.
  SendMessage(mainHandle_, WM_SYSCOMMAND, kSpotsCommand);
  SpotsWindow* spots = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<SpotsWindow*>(top)) spots = found;
  }
  ASSERT_NE(spots, nullptr);
  emit spots->Hub()->turnTo(200);
  const std::string turned =
      "The rotator at " + rotctld.address() + " turns the antenna to 200 degrees.";
  ASSERT_TRUE(StatusSays(map, turned)) << Status(map);
  EXPECT_EQ(map->View()->Scene().wantedHeading, 200);
  EXPECT_EQ(spots->AntennaState()->text().toStdString(), turned);
  EXPECT_TRUE(recorded_.boxes.empty()) << "no box for another window's turn";
}

TEST_F(MapWindowTest, ACtyDatThatDoesNotParseIsNamedWithItsFaultNotCalledMissing) {
  const ScratchFolder folder;
  folder.Write("cty.dat", "Nowhere:  05:  08:  QQ:   1.0:   2.0:   0.0:  X:\r\n  X;\r\n");
  const std::filesystem::path file = folder / "cty.dat";
  ScopedOverride<MapWindowSlots> cty{
      TheMapWindowSlots(),
      MapWindowSlots{[file] { return std::vector<std::filesystem::path>{file}; },
                     [] { return kSolsticeMorning; }}};
  OpenMainWindow();
  Type("g");
  Tick();
  MapWindow* map = OpenMap();
  ASSERT_NE(map, nullptr);
  // The fault stays readable beside the rotator's messages, which come and go on the status line.
  const std::string fault = map->CtyFault()->text().toStdString();
  EXPECT_TRUE(map->CtyFault()->isVisible());
  EXPECT_NE(fault.find(file.string() + ", line 1, column "), std::string::npos) << fault;
  EXPECT_EQ(fault.find("No cty.dat found"), std::string::npos) << fault;
  ASSERT_TRUE(map->Target().has_value());
  EXPECT_EQ(map->Target()->entity, "England") << "the main window's answer places the target";
}

// The night, the title and the panel's times follow the clock: the map is drawn anew at each
// new minute, a moment after the clock has passed it.
TEST_F(MapWindowTest, TheMapIsDrawnAnewAtEachMinute) {
  using std::chrono::minutes;
  using std::chrono::seconds;
  RunTimersOnTheClock();
  clock_.Advance(seconds{30});  // 06:00:30
  OpenMainWindow();
  MapWindow* map = OpenMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->View()->Scene().instant, kSolsticeMorning);
  EXPECT_EQ(clock_.Remaining(map), seconds{30} + kMinuteRefreshMargin);

  clock_.Advance(seconds{30});  // 06:01:00, the timer not yet due
  EXPECT_EQ(map->View()->Scene().instant, kSolsticeMorning);
  clock_.Advance(kMinuteRefreshMargin);
  EXPECT_EQ(map->View()->Scene().instant, kSolsticeMorning + minutes{1});
  // The next one a minute later, counted from the minute itself, not from the late refresh.
  EXPECT_EQ(clock_.Remaining(map), minutes{1});
  clock_.Advance(minutes{3});
  EXPECT_EQ(map->View()->Scene().instant, kSolsticeMorning + minutes{4});
}

TEST_F(MapWindowTest, AnUnreachableRotatorIsSaidOnceInTheStatusLineAndAskedAgainSlowly) {
  RunTimersOnTheClock();
  ScriptedServer refusing(ScriptedServer::Then::kAnswerAndClose, "RPRT -1\n");
  WriteSettings("[Rotator]\nAddress=" + refusing.address() + "\n");
  OpenMainWindow();
  Type("g");
  Tick();
  MapWindow* map = OpenMap();
  ASSERT_NE(map, nullptr);
  QSignalSpy said(map->statusBar(), &QStatusBar::messageChanged);
  ASSERT_TRUE(StatusSays(map, "cannot be read"));
  EXPECT_EQ(Status(map), "The rotator at " + refusing.address() +
                             " cannot be read: rotctld answered RPRT -1 (RIG_EINVAL: Invalid "
                             "parameter). Asking again now and then.");
  const qsizetype lostAt = said.count();
  // Each failure doubles the wait before the next question, up to the longest; no second word.
  // The program's antenna control, the main window's.
  const auto* antenna = mainHandle_->findChild<AntennaControl*>();
  ASSERT_NE(antenna, nullptr);
  std::vector<std::chrono::milliseconds> waits;
  for (int question = 2; question <= 7; ++question) {
    SCOPED_TRACE(question);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock_.Remaining(antenna).has_value(); }, kWaitMs))
        << "no next question";
    waits.push_back(*clock_.Remaining(antenna));
    clock_.Advance(waits.back());
    ASSERT_TRUE(QTest::qWaitFor([&] { return refusing.connections() == question; }, kWaitMs));
  }
  using std::chrono::seconds;
  EXPECT_EQ(waits, (std::vector<std::chrono::milliseconds>{seconds{2}, seconds{4}, seconds{8},
                                                           seconds{16}, seconds{30}, seconds{30}}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return clock_.Remaining(antenna).has_value(); }, kWaitMs));
  EXPECT_EQ(said.count(), lostAt);

  QTest::mouseClick(map->Panel()->ShortPathButton(), Qt::LeftButton);
  EXPECT_TRUE(StatusSays(map, "did not turn the antenna to 34 degrees")) << Status(map);
  EXPECT_TRUE(recorded_.boxes.empty());
}

TEST_F(MapWindowTest, SavesTheThreeFormatsAndPrintsWithTheTitleAndSaysWhatFailed) {
  OpenMainWindow();
  Type("g");
  Tick();
  MapWindow* map = OpenMap();
  ASSERT_NE(map, nullptr);
  const struct {
    const char* name;
    std::string_view magic;
  } files[] = {{"map.png", "\x89PNG"}, {"map.svg", "<?xml"}, {"map.PDF", "%PDF"}};
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const std::filesystem::path path = root_ / file.name;
    ASSERT_TRUE(map->SaveMap(path.string()).ok());
    std::ifstream in(path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(bytes.substr(0, file.magic.size()), file.magic);
    EXPECT_EQ(Status(map), "Map saved as " + path.string() + ".");
  }
  std::ifstream svg(root_ / "map.svg");
  const std::string drawing(std::istreambuf_iterator<char>(svg), {});
  EXPECT_NE(drawing.find("Home DM04"), std::string::npos) << "the title's home locator";
  EXPECT_NE(drawing.find("2026-06-21 06:00 UTC"), std::string::npos);
  EXPECT_NE(drawing.find("to G (England)"), std::string::npos);

  const std::filesystem::path printed = root_ / "printed.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(printed.string()));
  map->PrintMap(printer);
  EXPECT_EQ(Status(map), "Map sent to the printer.");
  std::ifstream print(printed, std::ios::binary);
  const std::string printedBytes(std::istreambuf_iterator<char>(print), {});
  EXPECT_EQ(printedBytes.substr(0, 4), "%PDF");

  EXPECT_FALSE(map->SaveMap((root_ / "map.gif").string()).ok());
  EXPECT_FALSE(map->SaveMap((root_ / "no-folder" / "map.png").string()).ok());
  EXPECT_NE(Status(map).find("The map was not saved"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(root_ / "no-folder"));
  EXPECT_TRUE(recorded_.boxes.empty());
}

// Printed on A4 through QPrinter at its high resolution, the map has its text in points, as a
// saved PDF has (the labels a fiftieth of the square's side), and sits with its title in the
// middle of the printable area. pdftotext (Debian package poppler-utils) reads the words' boxes
// back, in points from the page's top left corner.
TEST_F(MapWindowTest, PrintsOnA4WithTextInPointsAndTheMapInTheMiddle) {
  OpenMainWindow();
  Type("g");
  Tick();
  MapWindow* map = OpenMap();
  ASSERT_NE(map, nullptr);
  const std::filesystem::path printed = root_ / "printed.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(printed.string()));
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
  map->PrintMap(printer);
  EXPECT_EQ(Status(map), "Map sent to the printer.");

  const std::filesystem::path words = root_ / "words.html";
  const std::string command = "pdftotext -bbox '" + printed.string() + "' '" + words.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << "pdftotext (Debian package poppler-utils)";
  std::ifstream in(words);
  const std::string html(std::istreambuf_iterator<char>(in), {});
  const std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)")re");
  std::smatch pageMatch;
  ASSERT_TRUE(std::regex_search(html, pageMatch, page)) << html.substr(0, 500);
  const double pageWidth = std::stod(pageMatch[1]);
  const double pageHeight = std::stod(pageMatch[2]);
  EXPECT_NEAR(pageWidth, 595.3, 1);  // A4 in points
  EXPECT_NEAR(pageHeight, 841.9, 1);

  const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  QRectF all;
  std::optional<QRectF> home;
  std::optional<QRectF> north;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator();
       ++it) {
    const QRectF box(QPointF(std::stod((*it)[1]), std::stod((*it)[2])),
                     QPointF(std::stod((*it)[3]), std::stod((*it)[4])));
    all = all.isNull() ? box : all.united(box);
    if ((*it)[5] == "Home" && !home) home = box;
    if ((*it)[5] == "N" && !north) north = box;
  }
  ASSERT_TRUE(home.has_value()) << "the title";
  ASSERT_TRUE(north.has_value()) << "the compass letter at north";
  // The printable area is 190 x 277 mm, 538.6 points wide: the labels about 11 points high, the
  // title a tenth larger (a word's box is a little higher than its text's size). Before, at the
  // printer's 1200 dots an inch, the title was under 3 points high.
  EXPECT_GE(home->height(), 11) << "the title";
  EXPECT_LE(home->height(), 17);
  EXPECT_GE(north->height(), 10) << "a label";
  EXPECT_LE(north->height(), 15);
  // The map and its title fill the printable width and sit in the middle of the page.
  EXPECT_GT(all.width(), 0.8 * 538.6);
  EXPECT_NEAR(all.center().x(), pageWidth / 2, 10);
  EXPECT_NEAR(all.center().y(), pageHeight / 2, 30);
  EXPECT_NEAR(north->center().x(), pageWidth / 2, 10) << "north above the centre";
}

TEST_F(MapWindowTest, KeepsItsSizeInTheSettingsFileAndClosesWithTheMainWindow) {
  OpenMainWindow();
  MapWindow* map = OpenMap();
  ASSERT_NE(map, nullptr);
  map->resize(700, 520);
  QTest::qWait(0);
  map->close();
  const std::optional<std::string> settings = ReadSettings();
  ASSERT_TRUE(settings.has_value());
  EXPECT_NE(settings->find("[Map Window]\n"), std::string::npos) << *settings;
  EXPECT_NE(settings->find("Width=700\n"), std::string::npos) << *settings;
  EXPECT_NE(settings->find("Height=520\n"), std::string::npos) << *settings;

  // Opened again in a new run: the size comes back.
  mainWindow_.reset();
  EXPECT_EQ(FindMap(), nullptr) << "gone with the main window";
  OpenMainWindow();
  map = OpenMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->size(), QSize(700, 520));
}

// F1, and the Help menu's item, ask the help viewer for the map's topic of the program's help
// file, with the map window as the requester.
TEST_F(MapWindowTest, F1AsksForTheMapTopic) {
  OpenMainWindow();
  MapWindow* map = OpenMap();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(map));
  QTest::keyClick(map, Qt::Key_F1);
  ASSERT_EQ(recorded_.help.size(), 1u);
  EXPECT_EQ(recorded_.help[0].requester, map);
  EXPECT_EQ(recorded_.help[0].file, "bazvik.hlp");
  EXPECT_EQ(recorded_.help[0].command, HELP_KEY);
  EXPECT_EQ(recorded_.help[0].data, kHelpMapKeyword);
}

}  // namespace
