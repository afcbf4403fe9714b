// SPDX-License-Identifier: MIT
// The azimuthal map's costs: reading the embedded land outline, projecting it for a new home,
// a whole first picture for a new home or size, and the repaint of a picture whose land is kept
// (a new target, instant or rotator heading), 800 x 800 pixels with land, paths, night and needle.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdlib>

#include "core/maidenhead_locator.h"
#include "map/land_outline.h"
#include "map/map_renderer.h"
#include "map/projected_region.h"

namespace {

using namespace bazvik;
using namespace std::chrono;

constexpr int kSide = 800;  // pixels

QGuiApplication& Application() {
  static int argc = 1;
  static char name[] = "map_render_bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication application(argc, argv);
  return application;
}

MapScene FullScene() {
  MapScene scene;
  scene.home = *LocatorCentre("IN80");
  scene.target = GeoPoint{-41.3, -174.8};
  scene.instant = sys_days{2026y / March / 20} + 12h;
  scene.rotatorHeading = 40;
  scene.wantedHeading = 55;
  return scene;
}

void BM_ReadLandOutline50m(benchmark::State& state) {
  Application();
  QFile file(QStringLiteral(":/bazvik/map/land-50m.bin"));
  if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("no map data");
  const QByteArray bytes = file.readAll();
  for (auto _ : state) {
    Result<LandOutline> land = ReadLandOutline(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    benchmark::DoNotOptimize(land);
  }
}
BENCHMARK(BM_ReadLandOutline50m)->Unit(benchmark::kMillisecond);

void BM_ProjectLand50m(benchmark::State& state) {
  Application();
  const LandOutline& land = **BundledLandOutline(LandDetail::kMedium);
  double latitude = 40;
  for (auto _ : state) {
    const AzimuthalProjection projection(GeoPoint{latitude, 3});
    latitude = -latitude;
    ProjectedRegion region = ProjectRegion(projection, land.rings, true, DiscGeometry{360, 0.3});
    benchmark::DoNotOptimize(region);
  }
}
BENCHMARK(BM_ProjectLand50m)->Unit(benchmark::kMillisecond);

// Each picture for another home: the land projected and drawn anew.
void BM_NewHomePicture(benchmark::State& state) {
  Application();
  QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  MapRenderer renderer;
  MapScene scene = FullScene();
  double latitude = 40;
  for (auto _ : state) {
    scene.home.latitude = latitude;
    latitude = -latitude;
    QPainter painter(&image);
    renderer.Paint(painter, QRectF(0, 0, kSide, kSide), scene);
  }
}
BENCHMARK(BM_NewHomePicture)->Unit(benchmark::kMillisecond);

// The same home and size, the rotator turning: the kept land is drawn as it is.
void BM_Repaint(benchmark::State& state) {
  Application();
  QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  MapRenderer renderer;
  MapScene scene = FullScene();
  {
    QPainter painter(&image);
    renderer.Paint(painter, QRectF(0, 0, kSide, kSide), scene);
  }
  double heading = 0;
  for (auto _ : state) {
    scene.rotatorHeading = heading;
    heading = heading >= 359 ? 0 : heading + 1;
    QPainter painter(&image);
    renderer.Paint(painter, QRectF(0, 0, kSide, kSide), scene);
  }
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMillisecond);

}  // namespace
