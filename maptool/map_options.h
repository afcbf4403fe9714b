// SPDX-License-Identifier: MIT
// bazvik-map's command line: what it draws and where to, read into MapOptions, or refused with
// the usage status and a reason.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/exit_status.h"
#include "core/geo_point.h"
#include "core/result.h"
#include "map/map_file.h"

namespace bazvik {

// The picture's side in pixels (PNG) or points (SVG, PDF): its default and its bounds.
inline constexpr int kDefaultMapSize = 800;
inline constexpr int kMinMapSize = 64;
inline constexpr int kMaxMapSize = 10000;

struct MapOptions {
  std::string out;
  MapFormat format = MapFormat::kPng;
  int size = kDefaultMapSize;
  std::optional<GeoPoint> home;  // none: the saved home location
  std::string target;            // empty: none; a call, a locator or LAT,LON
  std::optional<std::string> ctyFile;
  std::optional<std::chrono::sys_seconds> at;  // none: now
  bool kilometres = false;
  bool night = true;
  bool help = false;
  bool version = false;
};

Result<MapOptions> ReadMapOptions(const std::vector<std::string_view>& arguments);

// "2026-06-21T12:00Z": an instant in UTC to the minute, within the sun's years.
Result<std::chrono::sys_seconds> ReadMapInstant(std::string_view text);

extern const std::string_view kMapUsage;

}  // namespace bazvik
