// SPDX-License-Identifier: MIT
// The Spots window as the operator meets it, offscreen: WSJT-X's datagrams over loopback UDP move
// the target and put CQ decodes in the list; a port another program holds is named with the
// way out, and in a multicast group (on the loopback interface) the window listens beside it; a
// canned cluster session on loopback fills the list, and its dropped connection comes back
// (its spots repeated, folded into the rows they repeat); a click asks for the map's target, a
// double click for the antenna's heading; texts of the air stay plain text.
#include "ui/spots_window/spots_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableView>
#include <cmath>
#include <fstream>

#include "core/private_profile.h"
#include "station/rotator_address.h"
#include "station/rotctld_client.h"
#include "tests/live/cluster_test_server.h"
#include "tests/station/rotator_test_servers.h"
#include "tests/support/scoped_override.h"
#include "tests/ui/spots_window/spots_test_support.h"
#include "ui/spots_window/cluster_client.h"
#include "ui/spots_window/live_hub.h"
#include "ui/spots_window/spot_filter_model.h"
#include "ui/spots_window/spot_list_model.h"
#include "ui/spots_window/wsjtx_receiver.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)
using namespace std::chrono_literals;

namespace {

class SpotsWindowTest : public SpotsTest {
 protected:
  void Open() {
    window_ = std::make_unique<SpotsWindow>(home_);
    window_->show();
    targets_.emplace(window_->Hub(), &LiveHub::showTarget);
    turns_.emplace(window_->Hub(), &LiveHub::turnTo);
  }

  QString Cell(int row, int column) const {
    return window_->Shown()->index(row, column).data().toString();
  }
  int Rows() const { return window_->Shown()->rowCount(); }
  QString LabelText(const char* name) const {
    return window_->findChild<QLabel*>(QLatin1String(name))->text();
  }
  // The rows' DX calls from the top.
  QStringList Calls() const {
    QStringList calls;
    for (int row = 0; row < Rows(); ++row) calls << Cell(row, SpotListModel::kDxCallColumn);
    return calls;
  }
  bool WaitForRows(int rows) const {
    return QTest::qWaitFor([&] { return Rows() >= rows; }, kWaitMs);
  }
  QPoint CentreOfRow(int row) const {
    return window_->Table()->visualRect(window_->Shown()->index(row, 0)).center();
  }
  // What a double click delivers: press, release, double click, release.
  void DoubleClick(int row) const {
    QWidget* cells = window_->Table()->viewport();
    QTest::mouseClick(cells, Qt::LeftButton, {}, CentreOfRow(row));
    QTest::mouseDClick(cells, Qt::LeftButton, {}, CentreOfRow(row));
    QTest::mouseRelease(cells, Qt::LeftButton, {}, CentreOfRow(row));
  }

  std::unique_ptr<SpotsWindow> window_;
  std::optional<QSignalSpy> targets_;
  std::optional<QSignalSpy> turns_;
};

TEST_F(SpotsWindowTest, WsjtxStatusMovesTheTargetAndACqDecodeAppearsInTheList) {
  Open();
  ASSERT_TRUE(window_->Hub()->Wsjtx()->IsListening()) << LabelText("wsjtxState").toStdString();
  EXPECT_EQ(LabelText("wsjtxState"), QStringLiteral("Listening on 127.0.0.1:%1").arg(wsjtxPort_));

  SendToWsjtxPort(Status("JA1XYZ", "PM95"));
  ASSERT_TRUE(targets_->wait(kWaitMs));
  EXPECT_EQ(targets_->takeFirst(), (QList<QVariant>{"JA1XYZ", "PM95"}));
  EXPECT_TRUE(LabelText("wsjtxState").endsWith("; working JA1XYZ PM95"));
  SendToWsjtxPort(Status("JA1XYZ", "PM95"));  // every 15 s, unchanged: the target stays
  SendToWsjtxPort(Status("JA1XYZ", "PM96"));  // a grid corrected: the target follows
  ASSERT_TRUE(targets_->wait(kWaitMs));
  EXPECT_EQ(*targets_, (QList<QList<QVariant>>{{"JA1XYZ", "PM96"}}));
  EXPECT_TRUE(turns_->isEmpty()) << "Turn with it is off by default";

  SendToWsjtxPort(Decode("G4ABC JA1XYZ -12"));  // no CQ: not listed
  SendToWsjtxPort(Decode("<...> VP8LP R-08"));  // neither
  SendToWsjtxPort(Decode("CQ JA1XYZ PM95", -7, 1200));
  ASSERT_TRUE(WaitForRows(1));
  QTest::qWait(2 * kSpotListFlushIntervalMs);
  ASSERT_EQ(Rows(), 1);
  const QStringList expected = {"12:34:15",
                                "20m",
                                "14075.2",
                                "JA1XYZ",
                                "",  // no log named: no need
                                "Japan",
                                "25",
                                QString::number(kHeadingToPm95),
                                QString::number(kDistanceToPm95)};
  for (int column = 0; column < expected.size(); ++column) {
    EXPECT_EQ(Cell(0, column), expected[column]) << "column " << column;
  }
  EXPECT_TRUE(
      QStringList({"day", "grey line", "night"}).contains(Cell(0, SpotListModel::kSunColumn)));
  EXPECT_EQ(Cell(0, SpotListModel::kSpotterOrSnrColumn), "-7 dB");
  EXPECT_EQ(Cell(0, SpotListModel::kCommentColumn), "CQ JA1XYZ PM95");
}

TEST_F(SpotsWindowTest, FollowAndTurnWithItAreSwitchedAndKept) {
  Open();
  window_->findChild<QCheckBox*>("followWsjtx")->click();
  window_->findChild<QCheckBox*>("turnWithIt")->click();
  SendToWsjtxPort(Status("VP8LP", ""));
  ASSERT_TRUE(turns_->wait(kWaitMs));
  EXPECT_EQ(turns_->takeFirst(), QList<QVariant>{kHeadingToFalklands}) << "by the entity";
  SendToWsjtxPort(Status("JA1XYZ", "PM95"));
  ASSERT_TRUE(turns_->wait(kWaitMs));
  EXPECT_EQ(turns_->takeFirst(), QList<QVariant>{kHeadingToPm95}) << "by the grid";
  EXPECT_TRUE(targets_->isEmpty()) << "Follow WSJT-X was switched off";
  const WsjtxSettings kept = LoadWsjtxSettings();
  EXPECT_FALSE(kept.follow);
  EXPECT_TRUE(kept.turnWithIt);
  EXPECT_EQ(kept.port, wsjtxPort_);

  window_.reset();  // a new window starts with the switches as kept
  Open();
  EXPECT_FALSE(window_->findChild<QCheckBox*>("followWsjtx")->isChecked());
  EXPECT_TRUE(window_->findChild<QCheckBox*>("turnWithIt")->isChecked());
}

// WSJT-X takes whatever is typed as the DX call. One that cannot be a callsign is shown, cut
// short, but the map is not pointed at it and the antenna not turned, though both switches are
// on and its grid reads as a locator. A decode's endless text is listed cut short.
TEST_F(SpotsWindowTest, ADxCallThatCannotBeACallsignIsShownButNeverPlacedOrTurnedTo) {
  Open();
  window_->findChild<QCheckBox*>("turnWithIt")->click();
  ASSERT_TRUE(window_->findChild<QCheckBox*>("followWsjtx")->isChecked());
  const QByteArray longCall = QByteArray(1000, 'K') + "1ABC";
  SendToWsjtxPort(Status(longCall, "FN31"));
  const QString shown = QString(32, QLatin1Char('K')) + QChar(0x2026);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return LabelText("wsjtxState").endsWith("; working " + shown); }, kWaitMs))
      << LabelText("wsjtxState").toStdString();
  SendToWsjtxPort(Status("W1AW X", "FN31"));
  SendToWsjtxPort(Status("W1AW\x1b[2J", "FN31"));
  SendToWsjtxPort(Status("VP8LP", ""));  // a call: the sign that those before it were read
  ASSERT_TRUE(turns_->wait(kWaitMs));
  EXPECT_EQ(*turns_, (QList<QList<QVariant>>{{kHeadingToFalklands}}));
  EXPECT_EQ(*targets_, (QList<QList<QVariant>>{{"VP8LP", ""}}));

  SendToWsjtxPort(Decode("CQ JA1XYZ PM95 " + QByteArray(60000, 'x')));
  ASSERT_TRUE(WaitForRows(1));
  EXPECT_EQ(Cell(0, SpotListModel::kDxCallColumn), "JA1XYZ");
  EXPECT_EQ(Cell(0, SpotListModel::kCommentColumn),
            "CQ JA1XYZ PM95 " + QString(256 - 15, QLatin1Char('x')));
}

// A switch that cannot be kept in the settings file is in force all the same, and the console
// says why it was not kept.
TEST_F(SpotsWindowTest, ASwitchThatCannotBeKeptIsInForceAndTheConsoleSaysWhy) {
  Open();
  std::filesystem::remove(SettingsFile());
  std::filesystem::create_directories(SettingsFile());  // a folder cannot be read as the file
  const auto console = [&] {
    return window_->findChild<QPlainTextEdit*>("clusterConsole")->toPlainText();
  };
  const QString reason = QStringLiteral("cannot read '%1'")
                             .arg(QString::fromStdString(PrivateProfilePath(kSettingsFileName)));
  window_->findChild<QCheckBox*>("turnWithIt")->click();
  EXPECT_EQ(console(), QStringLiteral("The settings are in force but could not be saved in the "
                                      "settings file: %1.")
                           .arg(reason));
  EXPECT_TRUE(window_->Hub()->WsjtxSetup().turnWithIt);
  SendToWsjtxPort(Status("JA1XYZ", "PM95"));
  ASSERT_TRUE(turns_->wait(kWaitMs));
  EXPECT_EQ(turns_->takeFirst(), QList<QVariant>{kHeadingToPm95});

  window_->findChild<QCheckBox*>("followWsjtx")->click();
  EXPECT_EQ(console().count(reason), 2) << console().toStdString();
  EXPECT_TRUE(std::filesystem::is_directory(SettingsFile()));
}

TEST_F(SpotsWindowTest, APortAnotherProgramHoldsIsNamedWithTheWayOut) {
  QUdpSocket logger;  // a logger listening where WSJT-X sends, sharing the port or not
  ASSERT_TRUE(logger.bind(QHostAddress::LocalHost, wsjtxPort_, QAbstractSocket::ShareAddress));
  Open();
  EXPECT_FALSE(window_->Hub()->Wsjtx()->IsListening());
  const QString state = LabelText("wsjtxState");
  EXPECT_TRUE(state.startsWith(QStringLiteral("UDP port %1 is taken").arg(wsjtxPort_)))
      << state.toStdString();
  EXPECT_TRUE(state.contains("multicast group")) << state.toStdString();
  EXPECT_TRUE(state.contains("another port")) << state.toStdString();
}

TEST_F(SpotsWindowTest, ACannedClusterSessionFillsTheListAndADroppedConnectionComesBack) {
  const ScopedOverride<ClusterClientSlots> reconnect(TheClusterClientSlots(),
                                                     {.firstReconnectDelay = 100ms});
  const std::string lines =
      "DX de W3LPL:     14025.0  VP8LP        CW 12 dB 25 WPM CQ             1234Z FN20\r\n"
      "14195.0  JA1XYZ      13-Dec-2026 1235Z  SSB up 5                    <DL1ABC>\r\n"
      "DX de DL8LAS-#:   7012.5  K1ABC        CW 20 dB 24 WPM CQ             1236Z\r\n"
      "\x1b[1mDX de G4XYZ:     21074.0  ZS6ABC       FT8 -10 dB\x07             1237Z "
      "IO91\x1b[0m\r\n"
      "To ALL de GB7DXC: <b>maintenance</b> at 1300Z\r\n"
      "garbage \x01\x02 that is no spot\r\n" +
      std::string(10 * 1024, 'X') + "\r\n";
  ClusterTestServer server("Welcome to the test cluster\r\nPlease enter your call: ", lines, true,
                           2);
  ASSERT_TRUE(SaveClusterSettings({"127.0.0.1:" + std::to_string(server.port()), "G4ABC"}));
  Open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.served() == 2; }, kWaitMs));
  // The second session repeats the first's four spots at once: each row then holds two.
  const auto repeated = [&] {
    for (int row = 0; row < Rows(); ++row) {
      if (!Cell(row, SpotListModel::kTimeColumn).endsWith(QStringLiteral(" \u00d72"))) return false;
    }
    return Rows() == 4;
  };
  ASSERT_TRUE(QTest::qWaitFor(repeated, kWaitMs)) << Calls().join(' ').toStdString();
  window_->Hub()->DisconnectCluster();
  EXPECT_EQ(server.received(), "G4ABC\r\nG4ABC\r\n") << "logged in again, and sent nothing else";
  EXPECT_EQ(Calls().join(' '), "ZS6ABC K1ABC JA1XYZ VP8LP");
  const int vp8 = 3;
  EXPECT_EQ(Cell(vp8, SpotListModel::kEntityColumn), "Falkland Islands");
  EXPECT_EQ(Cell(vp8, SpotListModel::kCqZoneColumn), "13");
  EXPECT_EQ(Cell(vp8, SpotListModel::kHeadingColumn), QString::number(kHeadingToFalklands));
  EXPECT_EQ(Cell(vp8, SpotListModel::kDistanceColumn), QString::number(kDistanceToFalklands));
  EXPECT_EQ(Cell(vp8, SpotListModel::kSpotterOrSnrColumn), "W3LPL");
  EXPECT_EQ(Cell(vp8, SpotListModel::kCommentColumn), "CW 12 dB 25 WPM CQ");
  EXPECT_EQ(Cell(1, SpotListModel::kSpotterOrSnrColumn), "DL8LAS-#");
  EXPECT_EQ(Cell(1, SpotListModel::kBandColumn), "40m");
  EXPECT_EQ(Cell(0, SpotListModel::kCommentColumn), "FT8 -10 dB") << "BEL and colours dropped";
  const QString console = window_->findChild<QPlainTextEdit*>("clusterConsole")->toPlainText();
  EXPECT_TRUE(console.contains("Welcome to the test cluster"));
  EXPECT_TRUE(console.contains("To ALL de GB7DXC: <b>maintenance</b> at 1300Z"));
  EXPECT_TRUE(console.contains("garbage  that is no spot"));
  EXPECT_FALSE(console.contains("XXXX")) << "the 10 KiB line is dropped";
}

TEST_F(SpotsWindowTest, AClickShowsTheTargetAndADoubleClickTurnsTheAntenna) {
  ClusterTestServer server("login: ", "DX de W3LPL: 14025.0 VP8LP CW 1234Z\r\n");
  ASSERT_TRUE(SaveClusterSettings({"127.0.0.1:" + std::to_string(server.port()), "G4ABC"}));
  Open();
  ASSERT_TRUE(WaitForRows(1));
  SendToWsjtxPort(Status("", "", 7074000));  // the dial, for the decode's band
  SendToWsjtxPort(Decode("CQ DX JA1XYZ PM95"));
  ASSERT_TRUE(WaitForRows(2));
  window_->Hub()->DisconnectCluster();
  ASSERT_EQ(Calls().join(' '), "JA1XYZ VP8LP");
  targets_->clear();

  QWidget* cells = window_->Table()->viewport();
  QTest::mouseClick(cells, Qt::LeftButton, {}, CentreOfRow(1));
  ASSERT_EQ(targets_->size(), 1);
  EXPECT_EQ(targets_->takeFirst(), (QList<QVariant>{"VP8LP", ""})) << "a spot: by its entity";
  EXPECT_TRUE(turns_->isEmpty()) << "a click turns nothing";
  DoubleClick(1);
  EXPECT_EQ(*turns_, QList<QList<QVariant>>{{kHeadingToFalklands}});
  turns_->clear();

  QTest::mouseClick(cells, Qt::LeftButton, {}, CentreOfRow(0));
  EXPECT_EQ(targets_->takeLast(), (QList<QVariant>{"JA1XYZ", "PM95"})) << "by its own locator";
  QTest::keyClick(window_->Table(), Qt::Key_Return);
  EXPECT_EQ(*turns_, QList<QList<QVariant>>{{kHeadingToPm95}}) << "Enter turns too";

  // Sorted by heading, the rows change places; a double click still turns to the row clicked.
  window_->Table()->sortByColumn(SpotListModel::kHeadingColumn, Qt::DescendingOrder);
  turns_->clear();
  DoubleClick(0);
  EXPECT_EQ(*turns_, QList<QList<QVariant>>{{kHeadingToFalklands}});
}

// Every entity name of cty.dat fits its column whole, as the view draws it (the cell's margins
// taken off), so that none is cut short with "...".
TEST_F(SpotsWindowTest, EveryEntityNameOfCtyDatFitsItsColumn) {
  Open();
  QTableView* table = window_->Table();
  const int room =
      table->columnWidth(SpotListModel::kEntityColumn) -
      2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
  std::ifstream cty(BAZVIK_CTY_DAT);
  ASSERT_TRUE(cty.is_open());
  int names = 0;
  for (std::string line; std::getline(cty, line);) {
    if (line.empty() || line.front() == ' ' || line.find(':') == std::string::npos) continue;
    const QString name = QString::fromStdString(line.substr(0, line.find(':')));
    ++names;
    EXPECT_EQ(table->fontMetrics().elidedText(name, Qt::ElideRight, room), name)
        << "room " << room << " for " << name.toStdString();
  }
  EXPECT_GT(names, 300);
}

// After a change of home every row is annotated afresh, and a turn from a row is worked out from
// the home in force. From California (37.4 N, 122.1 W), by the same formulas as for London: to the
// centre of PM95 304 degrees, 5203 miles; to the Falklands' centre 145 degrees, 7235 miles.
TEST_F(SpotsWindowTest, AChangeOfHomeAnnotatesEveryRowAfreshAndTurnsFromTheNewHome) {
  ClusterTestServer server("login: ", "DX de W3LPL: 14025.0 VP8LP CW 1234Z\r\n");
  ASSERT_TRUE(SaveClusterSettings({"127.0.0.1:" + std::to_string(server.port()), "G4ABC"}));
  Open();
  ASSERT_TRUE(WaitForRows(1));
  SendToWsjtxPort(Decode("CQ DX JA1XYZ PM95"));
  ASSERT_TRUE(WaitForRows(2));
  window_->Hub()->DisconnectCluster();
  ASSERT_EQ(Calls().join(' '), "JA1XYZ VP8LP");
  const QString sunAtJapan = Cell(0, SpotListModel::kSunColumn);
  const QString sunAtFalklands = Cell(1, SpotListModel::kSunColumn);
  EXPECT_FALSE(sunAtJapan.isEmpty());
  EXPECT_FALSE(sunAtFalklands.isEmpty());

  const struct {
    const char* home;
    HomeLocation place;
    int japanHeading, japanDistance, falklandsHeading, falklandsDistance;
  } rows[] = {
      {"California", {37.4, 122.1}, 304, 5203, 145, 7235},
      {"London", kLondon, kHeadingToPm95, kDistanceToPm95, kHeadingToFalklands,
       kDistanceToFalklands},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.home);
    home_ = row.place;
    window_->Hub()->HomeChanged();
    EXPECT_EQ(Cell(0, SpotListModel::kHeadingColumn), QString::number(row.japanHeading));
    EXPECT_EQ(Cell(0, SpotListModel::kDistanceColumn), QString::number(row.japanDistance));
    EXPECT_EQ(Cell(1, SpotListModel::kHeadingColumn), QString::number(row.falklandsHeading));
    EXPECT_EQ(Cell(1, SpotListModel::kDistanceColumn), QString::number(row.falklandsDistance));
    EXPECT_EQ(Cell(0, SpotListModel::kEntityColumn), "Japan");
    EXPECT_EQ(Cell(0, SpotListModel::kSunColumn), sunAtJapan) << "the sun where the DX is";
    EXPECT_EQ(Cell(1, SpotListModel::kSunColumn), sunAtFalklands);
    turns_->clear();
    DoubleClick(1);
    EXPECT_EQ(*turns_, QList<QList<QVariant>>{{row.falklandsHeading}});
  }

  // A turn from a row uses the home in force, even before the rows are told of it.
  home_ = {37.4, 122.1};
  turns_->clear();
  DoubleClick(0);
  EXPECT_EQ(*turns_, QList<QList<QVariant>>{{304}});
}

TEST_F(SpotsWindowTest, ADoubleClickTurnsTheRealRotatorAndSaysSoBelowTheList) {
  rotator_test::Rotctld rotctld;
  ASSERT_TRUE(rotctld.running()) << "rotctld (Debian package libhamlib-utils) did not start";
  ASSERT_TRUE(SaveRotatorAddress(rotctld.address()));
  ClusterTestServer server("login: ", "DX de W3LPL: 14025.0 VP8LP CW 1234Z\r\n");
  ASSERT_TRUE(SaveClusterSettings({"127.0.0.1:" + std::to_string(server.port()), "G4ABC"}));
  Open();
  ASSERT_TRUE(WaitForRows(1));
  window_->Hub()->DisconnectCluster();

  DoubleClick(0);
  const RotctldClient client(rotctld.address());
  double azimuth = -1;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        const Result<RotatorPosition> position = client.ReadPosition();
        if (position.ok()) azimuth = position->azimuth;
        return std::abs(azimuth - kHeadingToFalklands) < 0.1;
      },
      static_cast<int>(std::chrono::milliseconds(rotator_test::kArrivalBound).count())))
      << "the dummy rotator points at " << azimuth;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return LabelText("antennaState").startsWith("The rotator at "); }, kWaitMs));
  EXPECT_EQ(LabelText("antennaState").toStdString(),
            "The rotator at " + rotctld.address() + " turns the antenna to " +
                std::to_string(kHeadingToFalklands) + " degrees.");

  // A rotator that cannot be reached is said on the same line, in no box.
  ASSERT_TRUE(SaveRotatorAddress("127.0.0.1:1"));
  DoubleClick(0);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return LabelText("antennaState").contains("did not turn the antenna to 216 degrees"); },
      kWaitMs))
      << LabelText("antennaState").toStdString();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(SpotsWindowTest, TextsFromOutsideAreShownAsPlainText) {
  Open();
  for (const char* name : {"wsjtxState", "clusterState"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(window_->findChild<QLabel*>(name)->textFormat(), Qt::PlainText);
  }
  // The cluster's refusal in markup, shown as it came.
  const ScopedOverride<ClusterClientSlots> reconnect(TheClusterClientSlots(),
                                                     {.firstReconnectDelay = 60s});
  ClusterTestServer server("login: ", "<b>Sorry</b>, <img src=x> not allowed\r\n");
  ASSERT_TRUE(
      window_->Hub()->ChangeCluster({"127.0.0.1:" + std::to_string(server.port()), "G4ABC"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return LabelText("clusterState").startsWith("Reconnecting"); },
                              kWaitMs));
  EXPECT_TRUE(LabelText("clusterState").endsWith("(\"<b>Sorry</b>, <img src=x> not allowed\")"))
      << LabelText("clusterState").toStdString();
}

// The way out the window names for a port another program holds: WSJT-X sends to a multicast
// group, and the window and a logger both listen in it on the same port, each receiving every
// datagram.
TEST_F(SpotsWindowTest, InAMulticastGroupTheWindowListensBesideALogger) {
  const QHostAddress group(QStringLiteral("239.255.73.1"));
  QUdpSocket logger;
  ASSERT_TRUE(logger.bind(QHostAddress::AnyIPv4, wsjtxPort_,
                          QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint));
  const QNetworkInterface loopback = [] {
    for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces()) {
      if (candidate.flags().testFlag(QNetworkInterface::IsLoopBack)) return candidate;
    }
    return QNetworkInterface();
  }();
  ASSERT_TRUE(loopback.isValid());
  ASSERT_TRUE(logger.joinMulticastGroup(group, loopback)) << logger.errorString().toStdString();
  WsjtxSettings settings = LoadWsjtxSettings();
  settings.multicastGroup = group.toString().toStdString();
  ASSERT_TRUE(SaveWsjtxSettings(settings));
  Open();
  ASSERT_TRUE(window_->Hub()->Wsjtx()->IsListening()) << LabelText("wsjtxState").toStdString();

  QUdpSocket wsjtx;
  wsjtx.bind(QHostAddress(QHostAddress::LocalHost), 0);
  wsjtx.setMulticastInterface(loopback);
  wsjtx.setSocketOption(QAbstractSocket::MulticastLoopbackOption, 1);
  const QByteArray status = Status("JA1XYZ", "PM95");
  ASSERT_EQ(wsjtx.writeDatagram(status, group, wsjtxPort_), status.size());
  ASSERT_TRUE(targets_->wait(kWaitMs)) << LabelText("wsjtxState").toStdString();
  EXPECT_EQ(targets_->takeFirst(), (QList<QVariant>{"JA1XYZ", "PM95"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return logger.hasPendingDatagrams(); }, kWaitMs));
  EXPECT_EQ(logger.receiveDatagram().data(), status) << "the logger receives it as well";
}

}  // namespace
