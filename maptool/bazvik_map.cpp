// SPDX-License-Identifier: MIT
// bazvik-map: the azimuthal map centred on the home station, with a target's paths and the night
// of an instant, drawn into a PNG, SVG or PDF file without a window (Qt's offscreen platform).
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/exit_status.h"
#include "core/home_location.h"
#include "map/map_file.h"
#include "map/map_renderer.h"
#include "maptool/map_options.h"
#include "maptool/map_target.h"

namespace {

using namespace bazvik;

constexpr std::string_view kProgram = "bazvik-map";

int Fail(const Error& error, int status) {
  std::fprintf(stderr, "%s: %s\n", kProgram.data(), error.message.c_str());
  if (status == kExitUsage) std::fprintf(stderr, "%s: try --help\n", kProgram.data());
  return status;
}

}  // namespace

// Out of memory is the only exception that can reach here, and it ends the program as it should.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
  // Drawing needs no display: the offscreen platform, unless the caller chose one.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);

  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const Result<MapOptions> read = ReadMapOptions(arguments);
  if (!read) return Fail(read.error(), read.error().status);
  const MapOptions& options = *read;
  if (options.help) {
    std::fputs(kMapUsage.data(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("bazvik-map %s\n", BAZVIK_VERSION);
    return 0;
  }

  MapScene scene;
  if (options.home) {
    scene.home = *options.home;
  } else {
    HomeLocation saved;
    LoadHomeLocation(saved);
    scene.home = HomeAsDisplayed(saved);
  }
  std::string targetLabel;
  if (!options.target.empty()) {
    const Result<MapTarget> target = ResolveMapTarget(options.target, options.ctyFile);
    if (!target) return Fail(target.error(), target.error().status);
    scene.target = target->position;
    targetLabel = target->label;
  }
  const std::chrono::sys_seconds instant =
      options.at ? *options.at
                 : std::chrono::floor<std::chrono::minutes>(std::chrono::system_clock::now());
  if (options.night) scene.instant = instant;
  scene.unit = options.kilometres ? DistanceUnit::kKilometres : DistanceUnit::kMiles;
  scene.title = MapTitle(scene.home, instant, targetLabel);

  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QGuiApplication application(qtArgc, qtArgv);
  MapRenderer renderer;
  const Result<void> written = WriteMapFile(
      options.out, options.format, options.size,
      [&](QPainter& painter, const QRectF& bounds) { renderer.Paint(painter, bounds, scene); });
  if (!written) return Fail(written.error(), written.error().status);
  return 0;
}
