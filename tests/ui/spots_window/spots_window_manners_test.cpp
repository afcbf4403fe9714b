// SPDX-License-Identifier: MIT
// The Spots window's manners with the keyboard and a screen reader, offscreen: Tab leaves the
// table, Escape and Ctrl+W close the window, the list is sorted from the keyboard and the table's
// description says how, the state lines are named after what they say and read after their
// labels, and a failure is announced: the description a screen reader is told of, and an alert
// (recorded in the announcement's slot: offscreen, Qt hands no accessibility event to anyone).
// The settings dialog: hints shown whole, a refusal that moves nothing, Help.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QUdpSocket>
#include <algorithm>
#include <string>
#include <vector>

#include "station/rotator_address.h"
#include "tests/support/scoped_override.h"
#include "tests/ui/spots_window/spots_test_support.h"
#include "ui/announcement.h"
#include "ui/antenna_control.h"
#include "ui/help_topics.h"
#include "ui/platform/platform_state.h"
#include "ui/spots_window/live_hub.h"
#include "ui/spots_window/spot_filter_model.h"
#include "ui/spots_window/spot_list_model.h"
#include "ui/spots_window/spots_settings_dialog.h"
#include "ui/spots_window/spots_window.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

// Records the objects of the alerts sent while it lives.
class RecordedAlerts {
 public:
  const std::vector<QObject*>& Objects() const { return objects_; }

 private:
  std::vector<QObject*> objects_;
  ScopedOverride<AnnouncementSlots> slots_{
      TheAnnouncementSlots(),
      {[this](QAccessibleEvent& alert) { objects_.push_back(alert.object()); }}};
};

QString Description(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

QString AccessibleName(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

class SpotsMannersTest : public SpotsTest {
 protected:
  void Open() {
    window_ = std::make_unique<SpotsWindow>(home_, &antenna_);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
  template <typename T>
  T* Find(const char* name) const {
    T* found = window_->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Lists spots of `calls` on 20m, the last the newest.
  void List(const QStringList& calls) const {
    std::vector<SpotEntry> batch;
    for (const QString& call : calls) {
      SpotEntry entry;
      entry.sequence = ++sequence_;
      entry.dxCall = call;
      entry.band = QStringLiteral("20m");
      entry.heading = static_cast<int>(batch.size()) * 10;
      batch.push_back(entry);
    }
    window_->Hub()->List()->Add(std::move(batch));
  }
  QStringList Calls() const {
    QStringList calls;
    for (int row = 0; row < window_->Shown()->rowCount(); ++row) {
      calls << window_->Shown()->Entry(row).dxCall;
    }
    return calls;
  }

  AntennaControl antenna_{nullptr};
  std::unique_ptr<SpotsWindow> window_;
  mutable std::uint64_t sequence_ = 0;
};

TEST_F(SpotsMannersTest, TabAndShiftTabLeaveTheTable) {
  Open();
  List({"VP8LP", "JA1XYZ", "K1ABC"});
  QTableView* table = window_->Table();
  for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
    SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
    table->setFocus();
    table->setCurrentIndex(window_->Shown()->index(1, 1));
    ASSERT_EQ(QApplication::focusWidget(), table);
    QTest::keyClick(table, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_NE(QApplication::focusWidget(), table);
    EXPECT_TRUE(window_->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(table->currentIndex().row(), 1) << "the current cell stayed";
  }
}

TEST_F(SpotsMannersTest, EscapeAndCtrlWCloseTheWindowWhereverTheFocusIs) {
  Open();
  List({"VP8LP"});
  const struct {
    const char* what;
    QKeyCombination keys;
    const char* focus;  // the object name of the focused control
  } cases[] = {
      {"Escape in the table", Qt::Key_Escape, "spotTable"},
      {"Escape in the filter", Qt::Key_Escape, "textFilter"},
      {"Ctrl+W in the table", Qt::CTRL | Qt::Key_W, "spotTable"},
      {"Ctrl+W in the filter", Qt::CTRL | Qt::Key_W, "textFilter"},
      {"Ctrl+W in the cluster command", Qt::CTRL | Qt::Key_W, "clusterCommand"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QWidget* focus = Find<QWidget>(c.focus);
    focus->setFocus();
    QTest::keyClick(focus, c.keys.key(), c.keys.keyboardModifiers());
    EXPECT_FALSE(window_->isVisible());
  }
  EXPECT_TRUE(window_->Hub()->Wsjtx() != nullptr) << "closed is hidden: the hub lives on";
}

TEST_F(SpotsMannersTest, TheWindowHasAWindowsRoleAndReadsEachLabelBeforeItsLine) {
  Open();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(window_.get())->role(), QAccessible::Window);
  const QObjectList children = window_->children();
  for (const auto& [labelText, lineName, title] :
       {std::tuple{"WSJT-X:", "wsjtxState", "WSJT-X"}, {"Cluster:", "clusterState", "Cluster"}}) {
    SCOPED_TRACE(lineName);
    QLabel* line = Find<QLabel>(lineName);
    QLabel* label = nullptr;
    for (QLabel* candidate : window_->findChildren<QLabel*>()) {
      if (candidate->text() == QLatin1String(labelText)) label = candidate;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->buddy(), line);
    EXPECT_LT(children.indexOf(label), children.indexOf(line)) << "the label comes first";
    ASSERT_FALSE(line->text().isEmpty());
    EXPECT_EQ(AccessibleName(line), QLatin1String(title) + ": " + line->text());
    const auto labelledBy =
        QAccessible::queryAccessibleInterface(line)->relations(QAccessible::Label);
    ASSERT_EQ(labelledBy.size(), 1);
    EXPECT_EQ(labelledBy[0].first->object(), label);
  }
}

// The antenna line is read as what it says, and a turn that failed is announced.
TEST_F(SpotsMannersTest, TheAntennaLineIsReadAsItsTextAndAFailedTurnIsAnnounced) {
  Open();
  QLabel* line = Find<QLabel>("antennaState");
  EXPECT_EQ(AccessibleName(line), "Antenna") << "before any turn";
  const RecordedAlerts alerts;
  antenna_.Turn(146, "127.0.0.1:1");  // nothing listens there
  ASSERT_TRUE(QTest::qWaitFor([&] { return line->text().contains("did not turn"); }, kWaitMs))
      << line->text().toStdString();
  EXPECT_TRUE(line->text().contains("146 degrees")) << line->text().toStdString();
  EXPECT_EQ(AccessibleName(line), "Antenna: " + line->text());
  EXPECT_EQ(Description(line), line->text());
  EXPECT_EQ(alerts.Objects(), std::vector<QObject*>{line});
}

// A port another program holds is a failure a screen reader is told of when the window opens;
// the line's name says it.
TEST_F(SpotsMannersTest, AWsjtxPortThatIsTakenIsAnnounced) {
  QUdpSocket other;
  ASSERT_TRUE(other.bind(QHostAddress::LocalHost, wsjtxPort_));
  const RecordedAlerts alerts;
  Open();
  QLabel* line = Find<QLabel>("wsjtxState");
  ASSERT_TRUE(line->text().startsWith("UDP port")) << line->text().toStdString();
  EXPECT_EQ(AccessibleName(line), "WSJT-X: " + line->text());
  EXPECT_EQ(Description(line), line->text());
  EXPECT_EQ(std::count(alerts.Objects().begin(), alerts.Objects().end(), line), 1);
}

// The keyboard reaches the order: Alt+R and the arrow keys choose the column, each in its own
// first order, Space on Descending reverses it; a header clicked shows in both. The table's
// description says the order and what Enter and Space do, and follows each change.
TEST_F(SpotsMannersTest, TheListIsSortedFromTheKeyboardAndTheTableSaysHow) {
  Open();
  List({"VP8LP", "JA1XYZ", "K1ABC"});  // headings 0, 10, 20
  QTableView* table = window_->Table();
  QComboBox* column = window_->SortColumn();
  QCheckBox* descending = window_->Descending();
  const auto description = [&] { return table->accessibleDescription(); };
  const QString keys =
      QStringLiteral(". Enter turns the antenna toward the spot, Space shows it on the map.");
  EXPECT_EQ(column->currentText(), "Time");
  EXPECT_TRUE(descending->isChecked());
  EXPECT_EQ(description(), "Sorted by Time, newest first" + keys);
  EXPECT_EQ(Calls().join(' '), "K1ABC JA1XYZ VP8LP");

  QTest::keyClick(window_.get(), Qt::Key_R, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), column) << "Alt+R reaches the Sort by box";
  const struct {
    Qt::Key key;
    const char* column;
    bool descending;
    const char* order;
    const char* calls;
  } steps[] = {
      {Qt::Key_Down, "Band", false, "A to Z", nullptr},
      {Qt::Key_Down, "kHz", false, "smallest first", nullptr},
      {Qt::Key_Down, "DX call", false, "A to Z", "JA1XYZ K1ABC VP8LP"},
      {Qt::Key_Down, "Need", false, "most needed first", nullptr},
      {Qt::Key_Up, "DX call", false, "A to Z", "JA1XYZ K1ABC VP8LP"},
      {Qt::Key_Space, "DX call", true, "Z to A", "VP8LP K1ABC JA1XYZ"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.column);
    if (step.key == Qt::Key_Space) {
      QTest::keyClick(window_.get(), Qt::Key_E, Qt::AltModifier);
      ASSERT_EQ(QApplication::focusWidget(), descending);
    }
    QTest::keyClick(QApplication::focusWidget(), step.key);
    EXPECT_EQ(column->currentText(), step.column);
    EXPECT_EQ(descending->isChecked(), step.descending);
    EXPECT_EQ(table->horizontalHeader()->sortIndicatorSection(), column->currentIndex());
    EXPECT_EQ(description(),
              QStringLiteral("Sorted by %1, %2").arg(step.column, step.order) + keys);
    if (step.calls != nullptr) {
      EXPECT_EQ(Calls().join(' '), step.calls);
    }
  }

  // A header clicked shows in the box; the time goes back to the newest first.
  QHeaderView* header = table->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(SpotListModel::kHeadingColumn) + 5,
                           header->height() / 2));
  EXPECT_EQ(column->currentText(), "Heading");
  EXPECT_EQ(description().left(description().indexOf(',')), "Sorted by Heading");
  column->setFocus();
  QTest::keyClick(column, Qt::Key_Home);
  EXPECT_EQ(description(), "Sorted by Time, newest first" + keys);
  EXPECT_EQ(Calls().join(' '), "K1ABC JA1XYZ VP8LP");
}

class SpotsSettingsDialogTest : public SpotsTest {
 protected:
  void SetUp() override {
    SpotsTest::SetUp();
    platform::ThePlatformState().helpViewer = [this](QWidget* requester, std::string_view file,
                                                     std::uint32_t, std::string_view keyword) {
      help_.push_back({requester, std::string(file), std::string(keyword)});
      return true;
    };
    dialog_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog_));
  }
  QLineEdit* Field(const char* label) const {
    for (QLabel* candidate : dialog_.findChildren<QLabel*>()) {
      if (candidate->text() == QLatin1String(label))
        return qobject_cast<QLineEdit*>(candidate->buddy());
    }
    ADD_FAILURE() << "no field labelled " << label;
    return nullptr;
  }
  void Ok() { dialog_.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }

  struct HelpAsked {
    QWidget* requester;
    std::string file;
    std::string keyword;
  };
  ScopedRestore<platform::PlatformState> platform_{platform::ThePlatformState()};
  std::vector<HelpAsked> help_;
  SpotsSettingsDialog dialog_{{}, {}};
};

// Every field's hint shows whole in the room the field's frame leaves for text.
TEST_F(SpotsSettingsDialogTest, EveryHintShowsWhole) {
  int hints = 0;
  for (QLineEdit* field : dialog_.findChildren<QLineEdit*>()) {
    if (field->placeholderText().isEmpty() || field->parent() != &dialog_) continue;
    SCOPED_TRACE(field->placeholderText().toStdString());
    ++hints;
    QStyleOptionFrame frame;
    frame.initFrom(field);
    frame.rect = field->rect();
    frame.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, field);
    const QRect contents =
        field->style()->subElementRect(QStyle::SE_LineEditContents, &frame, field);
    // QLineEdit keeps 2 pixels on either side of its text, and a clear button's room if any.
    const int room =
        contents.width() - 4 - field->textMargins().left() - field->textMargins().right();
    EXPECT_EQ(field->fontMetrics().elidedText(field->placeholderText(), Qt::ElideRight, room),
              field->placeholderText())
        << room << " pixels for "
        << field->fontMetrics().horizontalAdvance(field->placeholderText());
    EXPECT_EQ(field->accessibleDescription(), field->placeholderText()) << "the hint is read too";
  }
  EXPECT_EQ(hints, 4);
}

// Each refusal says why on a line whose room was there from the start: the dialog and its fields
// stay where they were, and the reason fits the line whole. The focused field's description
// carries it, and an alert is sent of it.
TEST_F(SpotsSettingsDialogTest, ARefusalMovesNothingFitsItsLineAndIsAnnounced) {
  const QSize size = dialog_.size();
  std::vector<QRect> places;
  const QList<QWidget*> widgets = dialog_.findChildren<QWidget*>();
  for (QWidget* widget : widgets) places.push_back(widget->geometry());
  QLabel* problem = dialog_.Problem();
  ASSERT_NE(problem, nullptr);

  const struct {
    const char* what;
    const char* address;
    const char* group;
    const char* cluster;
    const char* login;
    const char* field;  // the label of the field focused
    const char* start;  // how the reason starts
  } cases[] = {
      {"no address", "here", "", "", "", "WSJT-X &address:", "The WSJT-X address"},
      {"no group", "127.0.0.1", "10.0.0.1", "", "", "&Multicast group:", "The multicast group"},
      {"no cluster", "127.0.0.1", "", "dxc.example.org", "G4ABC", "&Cluster:", "The cluster:"},
      {"no call", "127.0.0.1", "", "dxc.example.org:7300", "", "&Login call:", "The login call:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RecordedAlerts alerts;
    Field("WSJT-X &address:")->setText(c.address);
    Field("&Multicast group:")->setText(c.group);
    Field("&Cluster:")->setText(c.cluster);
    Field("&Login call:")->setText(c.login);
    Ok();
    QApplication::processEvents();
    ASSERT_TRUE(dialog_.isVisible());
    EXPECT_TRUE(problem->text().startsWith(c.start)) << problem->text().toStdString();
    EXPECT_LE(problem->heightForWidth(problem->width()), problem->height())
        << "the reason fits its line whole";
    EXPECT_EQ(dialog_.size(), size);
    for (std::size_t i = 0; i < places.size(); ++i) {
      EXPECT_EQ(widgets[static_cast<qsizetype>(i)]->geometry(), places[i])
          << widgets[static_cast<qsizetype>(i)]->metaObject()->className();
    }
    QLineEdit* field = Field(c.field);
    EXPECT_EQ(dialog_.focusWidget(), field);
    EXPECT_EQ(Description(field), problem->text());
    EXPECT_EQ(alerts.Objects(), std::vector<QObject*>{field});
    EXPECT_EQ(AccessibleName(problem), "Problem: " + problem->text());
    for (QLineEdit* other : dialog_.findChildren<QLineEdit*>()) {
      if (other != field && other->parent() == &dialog_) {
        EXPECT_EQ(Description(other), other->placeholderText()) << "the others' hints again";
      }
    }
  }
}

TEST_F(SpotsSettingsDialogTest, HelpAndF1OpenTheSpotsPage) {
  dialog_.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help)->click();
  dialog_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
  QTest::keyClick(&dialog_, Qt::Key_F1);
  ASSERT_EQ(help_.size(), 2U);
  for (const HelpAsked& asked : help_) {
    EXPECT_EQ(asked.requester, &dialog_);
    EXPECT_EQ(asked.file, kHelpFileName);
    EXPECT_EQ(asked.keyword, kHelpSpotsKeyword);
  }
  EXPECT_TRUE(dialog_.isVisible()) << "Help leaves the dialog open";
}

}  // namespace
