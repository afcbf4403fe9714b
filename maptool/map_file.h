// SPDX-License-Identifier: MIT
// Writing the painted map into a PNG, SVG or PDF file whole: it is written beside its place and
// renamed over it at the end, so that a failure leaves the old file (or none) and nothing half
// written.
#pragma once

#include <functional>
#include <string>

#include <QPainter>
#include <QRectF>

#include "core/result.h"
#include "maptool/map_options.h"

namespace bazvik {

// `paint` draws into the painter within the rectangle it is given; an error carries status 73.
Result<void> WriteMapFile(const std::string& path, MapFormat format, int size,
                          const std::function<void(QPainter&, const QRectF&)>& paint);

}  // namespace bazvik
