// SPDX-License-Identifier: MIT
// The Spots window's Need column, offscreen, against a small log named in the settings: WSJT-X's
// CQ decodes over loopback UDP marked new one, new band, unconfirmed, confirmed or dupe, rows
// coloured and read out by need, the "Needed only" filter and the sort by need; a QSO that
// WSJT-X logs (Logged ADIF, or QSO Logged from a sender without it) and a log file rewritten on
// disk change a status at once; a log that cannot be read is named and marks nothing new.
#include <gtest/gtest.h>

#include <QBrush>
#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QTableView>
#include <cmath>
#include <fstream>

#include "core/home_location.h"
#include "core/private_profile.h"
#include "log/log_settings.h"
#include "tests/ui/dark_palette.h"
#include "tests/ui/spots_window/spots_test_support.h"
#include "tests/ui/text_contrast.h"
#include "ui/spots_window/live_hub.h"
#include "ui/spots_window/spot_filter_model.h"
#include "ui/spots_window/spot_list_model.h"
#include "ui/spots_window/spots_window.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

// Japan confirmed on 20 m in a data mode (JA1ABC), Germany worked on 40 m only, England worked on
// 20 m and not confirmed.
constexpr const char* kLog =
    "<ADIF_VER:5>3.1.4<EOH>\n"
    "<CALL:6>JA1ABC<DXCC:3>339<CQZ:2>25<BAND:3>20M<MODE:3>FT8<QSO_DATE:8>20240302"
    "<LOTW_QSL_RCVD:1>Y<EOR>\n"
    "<CALL:6>DL1ABC<DXCC:3>230<CQZ:2>14<BAND:3>40M<MODE:3>FT8<QSO_DATE:8>20240303<EOR>\n"
    "<CALL:5>G4XYZ<DXCC:3>223<CQZ:2>14<BAND:3>20M<MODE:3>FT8<QSO_DATE:8>20240304<EOR>\n";

constexpr quint32 kQsoLoggedType = 5;
constexpr quint32 kLoggedAdifType = 12;

class SpotsNeedTest : public SpotsTest {
 protected:
  void SetUp() override {
    SpotsTest::SetUp();
    logFile_ = (root_ / "log.adi").string();
    WriteLog(kLog);
  }

  void WriteLog(const std::string& text) const {
    std::ofstream(logFile_, std::ios::binary | std::ios::trunc) << text;
  }
  static void NameLog(const std::string& file) {
    ASSERT_TRUE(WritePrivateProfileString(kLogSection, "File1", file, kSettingsFileName));
  }

  // Opens the window and waits for its log to be read (or to fail).
  void Open(bool logNamed = true) {
    window_ = std::make_unique<SpotsWindow>(home_);
    window_->show();
    if (!logNamed) return;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          const QString state = LogState();
          return state.startsWith("Log:") || state.startsWith("The log cannot");
        },
        kWaitMs))
        << LogState().toStdString();
  }
  QString LogState() const { return window_->LogState()->text(); }

  // CQ decodes of `calls` on 20 m, and the wait until they are listed.
  void Hear(const QStringList& calls) {
    SendToWsjtxPort(Status("", "", 14074000));
    for (const QString& call : calls) SendToWsjtxPort(Decode("CQ " + call.toUtf8()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Rows() == calls.size(); }, kWaitMs));
  }

  int Rows() const { return window_->Shown()->rowCount(); }
  int RowOf(const QString& call) const {
    for (int row = 0; row < Rows(); ++row) {
      if (Cell(row, SpotListModel::kDxCallColumn) == call) return row;
    }
    return -1;
  }
  QString Cell(int row, int column, int role = Qt::DisplayRole) const {
    return window_->Shown()->index(row, column).data(role).toString();
  }
  QString NeedOf(const QString& call) const {
    const int row = RowOf(call);
    return row < 0 ? QStringLiteral("(not shown)") : Cell(row, SpotListModel::kNeedColumn);
  }
  bool WaitForNeed(const QString& call, const QString& need) const {
    return QTest::qWaitFor([&] { return NeedOf(call) == need; }, kWaitMs);
  }
  QStringList Calls() const {
    QStringList calls;
    for (int row = 0; row < Rows(); ++row) calls << Cell(row, SpotListModel::kDxCallColumn);
    return calls;
  }

  static QByteArray LoggedAdif(const QByteArray& adif) {
    return Datagram(kLoggedAdifType, [&](QDataStream& out) { out << adif; });
  }
  // A QSO Logged as WSJT-X 2.6 sends it.
  static QByteArray QsoLogged(const QByteArray& call, const QByteArray& grid, quint64 txHz) {
    const QDateTime on(QDate(2026, 12, 13), QTime(12, 30), Qt::UTC);
    return Datagram(kQsoLoggedType, [&](QDataStream& out) {
      out << on.addSecs(60) << call << grid << txHz << QByteArray("FT8") << QByteArray("-10")
          << QByteArray("-12") << QByteArray("100") << QByteArray() << QByteArray() << on
          << QByteArray() << QByteArray("G4ABC") << QByteArray("IO91") << QByteArray()
          << QByteArray() << QByteArray();
    });
  }

  std::string logFile_;
  std::unique_ptr<SpotsWindow> window_;
};

TEST_F(SpotsNeedTest, EachStationHeardIsMarkedByItsNeedColouredAndReadOut) {
  NameLog(logFile_);
  Open();
  EXPECT_EQ(LogState(), "Log: 3 QSOs from 1 files.");
  Hear({"VP8LP GD18", "DL5AA JO62", "G4XYZ IO91", "JA1XYZ PM95", "JA1ABC PM95"});
  const struct {
    const char* call;
    const char* need;
    bool coloured;
  } cases[] = {
      {"VP8LP", "new one", true},      // the Falklands never worked
      {"DL5AA", "new band", true},     // Germany on 40 m only
      {"G4XYZ", "unconfirmed", true},  // England on 20 m, not confirmed
      {"JA1XYZ", "confirmed", false},  // Japan confirmed on 20 m data
      {"JA1ABC", "dupe", false},       // and this very call worked there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    const int row = RowOf(c.call);
    ASSERT_GE(row, 0);
    EXPECT_EQ(Cell(row, SpotListModel::kNeedColumn), c.need);
    // The whole row carries the colour, text and ground together.
    for (const int column : {SpotListModel::kTimeColumn, SpotListModel::kCommentColumn}) {
      const QModelIndex index = window_->Shown()->index(row, column);
      EXPECT_EQ(index.data(Qt::BackgroundRole).isValid(), c.coloured);
      EXPECT_EQ(index.data(Qt::ForegroundRole).isValid(), c.coloured);
    }
    // A screen reader hears the need with the call.
    EXPECT_EQ(Cell(row, SpotListModel::kDxCallColumn, Qt::AccessibleTextRole),
              QString(c.call) + ", " + c.need);
  }
  // New ones stand apart from the other needs.
  EXPECT_NE(window_->Shown()->index(RowOf("VP8LP"), 0).data(Qt::BackgroundRole),
            window_->Shown()->index(RowOf("G4XYZ"), 0).data(Qt::BackgroundRole));

  // Sorted by need, the most needed first.
  window_->Table()->sortByColumn(SpotListModel::kNeedColumn, Qt::AscendingOrder);
  EXPECT_EQ(Calls().join(' '), "VP8LP DL5AA G4XYZ JA1XYZ JA1ABC");

  // Needed only: what is confirmed or a dupe goes, and comes back.
  auto* neededOnly = window_->findChild<QCheckBox*>("neededOnly");
  ASSERT_NE(neededOnly, nullptr);
  neededOnly->click();
  EXPECT_EQ(Calls().join(' '), "VP8LP DL5AA G4XYZ");
  neededOnly->click();
  EXPECT_EQ(Rows(), 5);
}

// Drawn under a dark desktop palette, each coloured row shows its colour, and its text stands out
// from it.
TEST_F(SpotsNeedTest, NeededRowsStayReadableUnderADarkPalette) {
  const ScopedApplicationPalette dark(DarkDesktopPalette());
  NameLog(logFile_);
  Open();
  Hear({"VP8LP GD18", "DL5AA JO62", "G4XYZ IO91", "JA1XYZ PM95"});
  window_->Table()->clearSelection();
  window_->Table()->setCurrentIndex({});
  QTableView* table = window_->Table();
  const QImage drawn = table->viewport()->grab().toImage();
  for (const char* call : {"VP8LP", "DL5AA", "G4XYZ", "JA1XYZ"}) {
    SCOPED_TRACE(call);
    const QModelIndex cell = window_->Shown()->index(RowOf(call), SpotListModel::kNeedColumn);
    const QRect rect = table->visualRect(cell);
    const QColor ground = drawn.pixelColor(rect.left() + 1, rect.center().y());
    if (const QVariant brush = cell.data(Qt::BackgroundRole); brush.isValid()) {
      EXPECT_EQ(ground, brush.value<QBrush>().color()) << "the row's colour is drawn";
    }
    double most = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      for (int x = rect.left(); x <= rect.right(); ++x) {
        most = std::max(most, ContrastRatio(drawn.pixelColor(x, y), ground));
      }
    }
    EXPECT_GE(most, kLeastTextContrast);
  }
}

TEST_F(SpotsNeedTest, AQsoWsjtxLogsChangesTheStatusAtOnce) {
  NameLog(logFile_);
  Open();
  Hear({"VP8LP GD18", "JA2XYZ PM95"});
  ASSERT_EQ(NeedOf("VP8LP"), "new one");

  // Logged ADIF: the Falklands worked on 20 m FT8, not yet confirmed.
  SendToWsjtxPort(LoggedAdif(
      "\n<adif_ver:5>3.1.0\n<programid:6>WSJT-X\n<EOH>\n<call:5>VP8LP <gridsquare:4>GD18 "
      "<mode:3>FT8 <qso_date:8>20261213 <time_on:6>123000 <band:3>20m <freq:9>14.075500 <EOR>"));
  EXPECT_TRUE(WaitForNeed("VP8LP", "unconfirmed")) << NeedOf("VP8LP").toStdString();
  // A station heard from now on is answered from the log with it.
  SendToWsjtxPort(Decode("CQ VP8ABC GD18"));
  EXPECT_TRUE(WaitForNeed("VP8ABC", "unconfirmed")) << NeedOf("VP8ABC").toStdString();
  EXPECT_EQ(NeedOf("JA2XYZ"), "confirmed");
}

TEST_F(SpotsNeedTest, QsoLoggedCountsFromASenderThatSendsNoLoggedAdif) {
  NameLog(logFile_);
  Open();
  Hear({"VP8LP GD18"});
  ASSERT_EQ(NeedOf("VP8LP"), "new one");
  SendToWsjtxPort(QsoLogged("VP8LP", "GD18", 14075500));
  EXPECT_TRUE(WaitForNeed("VP8LP", "unconfirmed")) << NeedOf("VP8LP").toStdString();
}

TEST_F(SpotsNeedTest, ALogFileRewrittenOnDiskIsReadAgain) {
  NameLog(logFile_);
  Open();
  Hear({"VP8LP GD18"});
  ASSERT_EQ(NeedOf("VP8LP"), "new one");
  WriteLog(std::string(kLog) +
           "<CALL:5>VP8LP<DXCC:3>141<CQZ:2>13<BAND:3>20M<MODE:3>FT8<QSO_DATE:8>20240305"
           "<QSL_RCVD:1>Y<EOR>\n");
  EXPECT_TRUE(WaitForNeed("VP8LP", "dupe")) << NeedOf("VP8LP").toStdString();
  EXPECT_EQ(LogState(), "Log: 4 QSOs from 1 files.");
}

TEST_F(SpotsNeedTest, ALogThatCannotBeReadIsNamedAndMarksNothingNew) {
  const std::filesystem::path folder = root_ / "a folder.adi";
  std::filesystem::create_directories(folder);
  const std::string cases[] = {(root_ / "missing.adi").string(), folder.string()};
  for (const std::string& file : cases) {
    SCOPED_TRACE(file);
    NameLog(file);
    Open();
    EXPECT_EQ(LogState(), QStringLiteral("The log cannot be read (cannot read '%1'): no station is "
                                         "marked as needed.")
                              .arg(QString::fromStdString(file)));
    EXPECT_TRUE(window_->LogState()->isVisible());
    Hear({"VP8LP GD18"});
    EXPECT_EQ(NeedOf("VP8LP"), "");
    EXPECT_FALSE(window_->Shown()->index(0, 0).data(Qt::BackgroundRole).isValid());
    window_->findChild<QCheckBox*>("neededOnly")->click();
    EXPECT_EQ(Rows(), 0);
    window_.reset();
  }
}

TEST_F(SpotsNeedTest, WithoutALogTheStateLineIsHidden) {
  Open(false);
  EXPECT_EQ(LogState(), "");
  EXPECT_FALSE(window_->LogState()->isVisible());
}

}  // namespace
