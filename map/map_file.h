// SPDX-License-Identifier: MIT
// Writing the painted map into a PNG, SVG or PDF file whole: it is written beside its place and
// renamed over it at the end, so that a failure leaves the old file (or none) and nothing half
// written. bazvik-map writes its one file with it, the map window its "Save Map As...".
#pragma once

#include <QPainter>
#include <QRectF>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/geo_point.h"
#include "core/result.h"

namespace bazvik {

enum class MapFormat { kPng, kSvg, kPdf };

// The format a file name asks for by its ending (".png", ".svg", ".pdf", in either case);
// nothing for any other name.
std::optional<MapFormat> MapFormatOfName(std::string_view name);

// `paint` draws into the painter within the rectangle it is given: `size` pixels square for PNG,
// `size` points square for SVG and PDF. An error names the file and the reason, with the status
// kExitCannotWrite.
Result<void> WriteMapFile(const std::string& path, MapFormat format, int size,
                          const std::function<void(QPainter&, const QRectF&)>& paint);

// The title line of a saved or printed map: "Home IN80do   2026-03-20 12:00 UTC   to ZL1ABC
// (New Zealand)"; without "to ..." when `target` is empty. The instant is shown to the minute.
std::string MapTitle(const GeoPoint& home, std::chrono::sys_seconds instant,
                     std::string_view target);

}  // namespace bazvik
