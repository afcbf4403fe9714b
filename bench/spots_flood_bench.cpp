// SPDX-License-Identifier: MIT
// How the Spots window keeps its pace under a flood: a cluster on loopback sends 1,000 spots a
// second for ten seconds while a 200 ms timer (the main window's tick) runs on the window's event
// loop, offscreen. Prints how many ticks came of those due, the longest gap between two, and the
// list's size at the end. A window that updated its view per spot, or whose list grew without
// end, falls seconds behind. Wall-clock figures: read them against the machine's load.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "live/live_settings.h"
#include "tests/ui/spots_window/flooding_cluster.h"
#include "ui/spots_window/live_hub.h"
#include "ui/spots_window/spot_list_model.h"
#include "ui/spots_window/spots_window.h"

namespace {

using namespace bazvik;  // NOLINT(google-build-using-namespace)
using Clock = FloodingCluster::Clock;
using std::chrono::milliseconds;

constexpr milliseconds kTickPeriod{200};
constexpr milliseconds kLongestRun{60000};  // the flood and its end, however busy the machine
constexpr HomeLocation kHome{51.5, 0.1};

std::uint16_t FreeUdpPort() {
  QUdpSocket probe;
  probe.bind(QHostAddress::LocalHost, 0);
  return probe.localPort();
}

int Run() {
  FloodingCluster cluster({.bursts = 100, .spotsPerBurst = 100, .period = milliseconds{100}});
  WsjtxSettings wsjtx;
  wsjtx.port = FreeUdpPort();
  if (cluster.port() == 0 || !SaveWsjtxSettings(wsjtx) ||
      !SaveClusterSettings({"127.0.0.1:" + std::to_string(cluster.port()), "G4ABC"})) {
    std::fprintf(stderr, "spots_flood_bench: no loopback cluster or no settings file\n");
    return 1;
  }
  SpotsWindow window(kHome);
  window.show();
  const SpotListModel& list = *window.Hub()->List();

  std::vector<Clock::time_point> ticks;
  QTimer tick;
  tick.setInterval(kTickPeriod);
  QObject::connect(&tick, &QTimer::timeout, &tick, [&] { ticks.push_back(Clock::now()); });
  tick.start();
  const auto lastArrived = [&] {
    return list.rowCount() > 0 && list.Entry(0).dxCall == QLatin1String(kLastFloodCall);
  };
  QElapsedTimer running;
  running.start();
  while (!(cluster.done() && lastArrived()) && running.elapsed() < kLongestRun.count()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  }
  tick.stop();
  if (!lastArrived()) {
    std::fprintf(stderr, "spots_flood_bench: the flood's last spot never came\n");
    return 1;
  }

  std::vector<Clock::time_point> during;
  std::copy_if(ticks.begin(), ticks.end(), std::back_inserter(during),
               [&](Clock::time_point t) { return t >= cluster.started() && t <= cluster.ended(); });
  milliseconds longest{0};
  for (std::size_t i = 1; i < during.size(); ++i) {
    longest =
        std::max(longest, std::chrono::duration_cast<milliseconds>(during[i] - during[i - 1]));
  }
  const auto due = (cluster.ended() - cluster.started()) / kTickPeriod;
  const SpotQueueCounts counts = window.Hub()->QueueCounts();
  std::printf(
      "spots flood, %d spots in %lld ms: %zu of %lld ticks of %lld ms, longest gap %lld ms; "
      "list %d rows (%llu dropped), queue at most %zu (%llu dropped)\n",
      cluster.spots(),
      static_cast<long long>(
          std::chrono::duration_cast<milliseconds>(cluster.ended() - cluster.started()).count()),
      during.size(), static_cast<long long>(due), static_cast<long long>(kTickPeriod.count()),
      static_cast<long long>(longest.count()), list.rowCount(),
      static_cast<unsigned long long>(list.Dropped()), counts.most,
      static_cast<unsigned long long>(counts.dropped));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Settings and a data folder of its own, with the bundled cty.dat, so that spots are annotated.
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "spots-flood-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path root = pattern;
  fs::create_directories(root / "data" / "bazvik");
  fs::copy_file(BAZVIK_CTY_DAT, root / "data" / "bazvik" / "cty.dat");
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  int status = 1;
  {
    QApplication application(argc, argv);
    status = Run();
  }
  fs::remove_all(root);
  return status;
}
