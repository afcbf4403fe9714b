// SPDX-License-Identifier: MIT
// The map window reached from elsewhere: its Antenna > Rotator... item shows the address in force
// in its status tip and opens the rotator address dialog over the map window, where a new address
// is saved and a refused one is said; a spot chosen in the Spots window brings the map forward,
// while Follow WSJT-X leaves the Spots window in front.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <QUdpSocket>

#include "live/live_settings.h"
#include "tests/ui/spots_window/spots_test_support.h"
#include "tests/ui/window_test_support.h"
#include "ui/map_window/map_window.h"
#include "ui/rotator_address_dialog.h"
#include "ui/spots_window/spot_filter_model.h"
#include "ui/spots_window/spots_window.h"

using namespace bazvik;            // NOLINT(google-build-using-namespace)
using namespace bazvik::platform;  // NOLINT(google-build-using-namespace)

namespace {

// WSJT-X's datagrams, written by the Spots window's tests.
struct WsjtxDatagrams : SpotsTest {
  using SpotsTest::Decode;
  using SpotsTest::FreeUdpPort;
  using SpotsTest::Status;
};

// Gives the first top-level widget that casts to Window, or nullptr when none does; with several
// of one type open, whichever Qt lists first is the one returned.
template <typename Window>
Window* FindWindow() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<Window*>(top)) return window;
  }
  return nullptr;
}

class MapWindowReachedTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    LoadTables();
  }

  // Opens the main window only on first need, so a test that already opened it keeps its state;
  // the system command then brings up the map, and a missing map is recorded as a failure without
  // aborting, leaving callers to ASSERT on the null.
  MapWindow* OpenMap() {
    if (mainHandle_ == nullptr) OpenMainWindow();
    SendMessage(mainHandle_, WM_SYSCOMMAND, kMapCommand);
    auto* map = FindWindow<MapWindow>();
    if (map == nullptr) {
      ADD_FAILURE() << "no map window";
      return nullptr;
    }
    // Waiting for exposure lets the later menu and view queries see a shown, laid-out window.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(map));
    return map;
  }

  // The Antenna menu's item of `text`, after the menu was about to show.
  static QAction* AntennaItem(MapWindow* map, const QString& text) {
    for (QAction* menuAction : map->menuBar()->actions()) {
      QMenu* menu = menuAction->menu();
      if (menu == nullptr || menuAction->text() != "&Antenna") continue;
      // Emitting aboutToShow by hand lets the menu fill or refresh its items, such as the status
      // tip, without popping it up; the match is on the top-level title "&Antenna" with its
      // mnemonic ampersand.
      emit menu->aboutToShow();
      for (QAction* item : menu->actions()) {
        if (item->text() == text) return item;
      }
    }
    return nullptr;
  }

  // The rotator address dialog's text field, or nullptr if that control is not a QLineEdit.
  static QLineEdit* Field(DialogWindow* dialog) {
    return qobject_cast<QLineEdit*>(GetDlgItem(dialog, kRotatorAddressFieldId));
  }
};

TEST_F(MapWindowReachedTest, ShowsTheAddressAndOpensTheDialogOverTheMap) {
  WriteSettings("[Rotator]\nAddress=shack:4533\n");
  MapWindow* map = OpenMap();
  ASSERT_NE(map, nullptr);
  QAction* item = AntennaItem(map, "&Rotator...");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->statusTip(), "The rotator daemon's address: shack:4533");

  QWidget* owner = nullptr;
  // WhileModal sets up steps to run once the dialog of that template is modal, so it must come
  // before trigger() opens it; the first OK with "junk!!" is refused and leaves the dialog shown,
  // the second OK saves the new address.
  WhileModal(kRotatorAddressTemplate, [&](DialogWindow* dialog) {
    owner = dialog->parentWidget();
    EXPECT_EQ(Field(dialog)->text(), "shack:4533") << "the address in force";
    Field(dialog)->setText("junk!!");
    QTest::mouseClick(GetDlgItem(dialog, IDOK), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    Field(dialog)->setText("[::1]:4534");
    QTest::mouseClick(GetDlgItem(dialog, IDOK), Qt::LeftButton);
  });
  item->trigger();
  EXPECT_TRUE(modalStepRan_);
  EXPECT_EQ(owner, map) << "the dialog runs over the map window";
  // Exactly one box: the refusal of "junk!!"; the accepted address raises none.
  ASSERT_EQ(recorded_.boxes.size(), 1u);
  EXPECT_EQ(recorded_.boxes[0].caption, "Rotator Address");
  EXPECT_NE(recorded_.boxes[0].text.find("'junk!!' is not an address: the host is neither"),
            std::string::npos)
      << recorded_.boxes[0].text;
  EXPECT_EQ(ReadSettings(), "[Rotator]\nAddress=[::1]:4534\n");
  // Called again only for its aboutToShow, which refreshes the item's status tip to the address
  // just saved.
  AntennaItem(map, "&Rotator...");
  EXPECT_EQ(item->statusTip(), "The rotator daemon's address: [::1]:4534");
}

TEST_F(MapWindowReachedTest, ASpotChosenBringsTheMapForwardAndFollowingDoesNot) {
  // Copies the current slots, swaps in a cty.dat lookup, and installs the copy for this test's
  // scope, the old slots coming back when the override goes.
  MapWindowSlots withCty = TheMapWindowSlots();
  withCty.ctyPlaces = [] { return std::vector<std::filesystem::path>{BAZVIK_CTY_DAT}; };
  const ScopedOverride<MapWindowSlots> cty{TheMapWindowSlots(), withCty};
  WsjtxSettings wsjtx;
  // A free port, so the Spots window's listener and this test's sender meet without clashing with
  // other programs.
  wsjtx.port = WsjtxDatagrams::FreeUdpPort();
  ASSERT_TRUE(SaveWsjtxSettings(wsjtx));  // Follow WSJT-X on
  MapWindow* map = OpenMap();
  ASSERT_NE(map, nullptr);
  SendMessage(mainHandle_, WM_SYSCOMMAND, kSpotsCommand);
  auto* spots = FindWindow<SpotsWindow>();
  ASSERT_NE(spots, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(spots));

  QUdpSocket sender;
  // The Status datagram makes JA1XYZ the followed target; the Decode gives the one row the wait
  // below counts.
  for (const QByteArray& datagram : {WsjtxDatagrams::Status("JA1XYZ", "PM95", 7074000),
                                     WsjtxDatagrams::Decode("CQ DX VP8LP GD18")}) {
    ASSERT_EQ(sender.writeDatagram(datagram, QHostAddress::LocalHost, wsjtx.port), datagram.size());
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return spots->Shown()->rowCount() == 1; }, kWaitMs));
  ASSERT_TRUE(map->Target().has_value());
  EXPECT_EQ(map->Target()->call, "JA1XYZ") << "followed";
  // Following must not take activation, so the Spots window, made active above, stays in front.
  EXPECT_EQ(QApplication::activeWindow(), spots) << "following takes no keyboard";

  QTableView* table = spots->Table();
  // Clicking the centre of row 0's first cell chooses the decoded spot, VP8LP, which both
  // retargets the map and activates it.
  const QPoint row = table->visualRect(spots->Shown()->index(0, 0)).center();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row);
  EXPECT_EQ(map->Target()->call, "VP8LP");
  EXPECT_TRUE(QTest::qWaitForWindowActive(map)) << "a spot chosen brings the map forward";
}

}  // namespace
