// SPDX-License-Identifier: MIT
// Floods of spots into the Spots window: a cluster on loopback that sends ten thousand spots as
// fast as it can, and a burst handed to the hub faster than its list takes them. The list never
// holds more than kSpotListCapacity entries, the queue before it never more than
// kSpotQueueCapacity, the newest spots are the ones kept, and every spot is in the list or
// counted as dropped. How well the window keeps its pace meanwhile is measured by
// bench/spots_flood_bench.cpp, not asserted here.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <algorithm>
#include <string>

#include "tests/ui/spots_window/flooding_cluster.h"
#include "tests/ui/spots_window/spots_test_support.h"
#include "ui/spots_window/cluster_client.h"
#include "ui/spots_window/live_hub.h"
#include "ui/spots_window/spot_list_model.h"
#include "ui/spots_window/spots_window.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

using SpotsFloodTest = SpotsTest;

// Every entry the hub made is waiting, dropped from its queue, dropped by the list, or shown
// (in a row of its own or in a row's count of repeats).
void ExpectEveryEntryAccountedFor(const LiveHub& hub) {
  const SpotQueueCounts counts = hub.QueueCounts();
  const SpotListModel& list = *hub.List();
  std::uint64_t shown = 0;
  for (int row = 0; row < list.rowCount(); ++row) {
    shown += static_cast<std::uint64_t>(list.Entry(row).count);
  }
  EXPECT_EQ(counts.queued, counts.waiting + counts.dropped + list.Dropped() + shown)
      << counts.waiting << " waiting, " << counts.dropped << " dropped from the queue, "
      << list.Dropped() << " dropped by the list, " << shown << " shown";
  EXPECT_LE(counts.most, kSpotQueueCapacity);
}

// The list's rows from `first` on are the spots sent, the newest first and none missing.
void ExpectNewestInOrder(const SpotListModel& list, int first, int newestSpot) {
  for (int row = first; row < list.rowCount(); ++row) {
    const QString expected =
        QString::fromStdString(FloodingCluster::Comment(newestSpot - (row - first)));
    if (list.Entry(row).comment != expected) {
      ADD_FAILURE() << "row " << row << ": " << list.Entry(row).comment.toStdString()
                    << ", expected " << expected.toStdString();
      return;
    }
  }
}

TEST_F(SpotsFloodTest, TenThousandSpotsOnLoopbackLeaveTheListBoundedAndEverySpotAccountedFor) {
  FloodingCluster cluster({.bursts = 100, .spotsPerBurst = 100});
  ASSERT_NE(cluster.port(), 0);
  ASSERT_TRUE(SaveClusterSettings({"127.0.0.1:" + std::to_string(cluster.port()), "G4ABC"}));
  SpotsWindow window(home_);
  window.show();
  const LiveHub& hub = *window.Hub();
  const SpotListModel& list = *hub.List();

  // The list's size after every change the view is told of.
  int mostRows = 0;
  const auto measure = [&] { mostRows = std::max(mostRows, list.rowCount()); };
  QObject::connect(&list, &SpotListModel::rowsInserted, &window, measure);
  QObject::connect(&list, &SpotListModel::rowsRemoved, &window, measure);
  const auto lastArrived = [&] {
    return list.rowCount() > 0 && list.Entry(0).dxCall == QLatin1String(kLastFloodCall);
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return cluster.done() && lastArrived(); }, 6 * kWaitMs));

  EXPECT_LE(mostRows, static_cast<int>(kSpotListCapacity));
  EXPECT_EQ(list.rowCount(), static_cast<int>(kSpotListCapacity));
  EXPECT_EQ(hub.QueueCounts().queued, static_cast<std::uint64_t>(cluster.spots()) + 1);
  ExpectEveryEntryAccountedFor(hub);
  ExpectNewestInOrder(list, 1, cluster.spots() - 1);
  EXPECT_EQ(list.Entry(1).entity, "Asiatic Russia") << "annotated as they came";
}

// Spots handed to the hub in one go, with no event loop between them to let the list take
// any: the queue drops its oldest instead of growing, and the list then shows the newest.
TEST_F(SpotsFloodTest, ABurstFasterThanTheListTakesItDropsTheOldestFromTheQueue) {
  constexpr int kSpots = 3 * static_cast<int>(kSpotListCapacity) + 500;
  LiveHub hub(home_);  // not started: no cty.dat, no socket
  for (int spot = 0; spot < kSpots; ++spot) {
    const std::string line = "DX de W3LPL:     14025.0  " + FloodingCluster::Call(spot) + "      " +
                             FloodingCluster::Comment(spot) + "      1234Z FN20";
    emit hub.Cluster()->lineReceived(QByteArray::fromStdString(line));
    ASSERT_LE(hub.QueueCounts().waiting, kSpotQueueCapacity) << "after spot " << spot;
  }
  SpotQueueCounts counts = hub.QueueCounts();
  EXPECT_EQ(counts.queued, static_cast<std::uint64_t>(kSpots));
  EXPECT_EQ(counts.most, kSpotQueueCapacity);
  EXPECT_GT(counts.dropped, 0U);
  EXPECT_EQ(hub.List()->rowCount(), 0) << "nothing taken before the event loop ran";
  ExpectEveryEntryAccountedFor(hub);

  ASSERT_TRUE(QTest::qWaitFor([&] { return hub.QueueCounts().waiting == 0; }, kWaitMs));
  EXPECT_EQ(hub.List()->rowCount(), static_cast<int>(kSpotListCapacity));
  ExpectEveryEntryAccountedFor(hub);
  ExpectNewestInOrder(*hub.List(), 0, kSpots - 1);
}

}  // namespace
