// SPDX-License-Identifier: MIT
// Paints the azimuthal map of a MapScene with QPainter: sea and land with the coastline, the
// graticule, distance rings, the rim's bearings, home, the target with its short and long path,
// night and grey line, the rotator's headings, and the operator's marks with the rim's counts of
// needed stations. The map window and bazvik-map paint with it.
//
// The land depends only on the home and the size, so it is projected once for them and kept;
// on a raster device (a window, an image) it is kept as a picture too, so that a repaint for a
// new target, instant or heading draws only what changed. Vector devices (SVG, PDF) get paths.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <chrono>
#include <cstdint>
#include <optional>

#include "map/land_outline.h"
#include "map/map_layout.h"
#include "map/map_scene.h"
#include "map/projected_region.h"

namespace bazvik {

class MapRenderer {
 public:
  // Paints the map of `scene` into `bounds`. Without the built-in map data (a program built
  // without it) the disc is painted as sea.
  void Paint(QPainter& painter, const QRectF& bounds, const MapScene& scene);

  // The shade of the night on the disc, its centre at (0, 0).
  struct NightShade {
    QPainterPath twilight;  // sun below kSunsetElevation
    QPainterPath night;     // sun below kCivilTwilightElevation
  };

 private:
  struct Background {
    GeoPoint home;
    QRectF bounds;
    double devicePixelRatio = 0;
    bool raster = false;
    DistanceUnit unit = DistanceUnit::kMiles;
    bool valid = false;
    ProjectedRegion land;
    QPainterPath graticule;
    QImage picture;                // raster devices only: everything of the background, drawn once
    std::uint64_t generation = 0;  // counts the backgrounds made, so that what rests on one knows
  };
  struct Night : NightShade {
    GeoPoint home;
    double radius = 0;
    std::chrono::sys_seconds instant{};
    bool valid = false;
    QImage picture;  // raster devices only: the background with this night over it
    std::uint64_t backgroundGeneration = 0;  // of the background in `picture`
  };

  const Background& BackgroundFor(const QRectF& bounds, const MapScene& scene, double ratio,
                                  bool raster);
  Night* NightFor(const MapLayout& layout, const MapScene& scene);
  // Sea, land, graticule, rings and rim, and the night over them: copied from the kept pictures
  // on a raster device, painted as paths on a vector one.
  void PaintUnderlay(QPainter& painter, const QRectF& bounds, const MapLayout& layout,
                     const MapScene& scene);

  Background background_;
  Night night_;
};

}  // namespace bazvik
