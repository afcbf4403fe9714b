// SPDX-License-Identifier: MIT
// QSaveFile does the writing beside and renaming over; each format paints into it.
#include "map/map_file.h"

#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <QSvgGenerator>

#include "core/ascii_text.h"
#include "core/exit_status.h"
#include "core/maidenhead_locator.h"
#include "core/utc_instant.h"

namespace bazvik {

namespace {

constexpr int kPointsPerInch = 72;  // SVG and PDF sizes are in points, one pixel each

// "2026-03-20 12:00 UTC"
std::string InstantText(std::chrono::sys_seconds instant) {
  return MinuteText(instant, ' ') + " UTC";
}

}  // namespace

std::optional<MapFormat> MapFormatOfName(std::string_view name) {
  if (EndsWithNoCase(name, ".png")) return MapFormat::kPng;
  if (EndsWithNoCase(name, ".svg")) return MapFormat::kSvg;
  if (EndsWithNoCase(name, ".pdf")) return MapFormat::kPdf;
  return std::nullopt;
}

std::string MapTitle(const GeoPoint& home, std::chrono::sys_seconds instant,
                     std::string_view target) {
  std::string title = "Home " +
                      PositionToLocator(home.latitude, home.longitude, kStationLocatorLength) +
                      "   " + InstantText(instant);
  // An empty `target` leaves the title as home and instant only.
  if (!target.empty()) title += "   to " + std::string(target);
  return title;
}

Result<void> WriteMapFile(const std::string& path, MapFormat format, int size,
                          const std::function<void(QPainter&, const QRectF&)>& paint) {
  const QString name = QString::fromStdString(path);
  QSaveFile file(name);
  const auto failed = [&](const QString& why) {
    file.cancelWriting();
    return Error{path + ": cannot be written: " + why.toStdString(), 0, 0, kExitCannotWrite};
  };
  if (!file.open(QIODevice::WriteOnly)) return failed(file.errorString());
  const QRectF bounds(0, 0, size, size);
  bool painted = false;
  // The painter lives in its own block so that it ends, and finishes drawing into the image,
  // before the image is saved; the white fill is the paper under whatever `paint` leaves
  // transparent.
  if (format == MapFormat::kPng) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      paint(painter, bounds);
    }
    painted = image.save(&file, "PNG");
  } else if (format == MapFormat::kSvg) {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(QSize(size, size));
    svg.setViewBox(bounds);
    svg.setResolution(kPointsPerInch);
    svg.setTitle(QStringLiteral("Bazvik azimuthal map"));
    QPainter painter;
    // begin fails when the generator cannot start on the file; `painted` then stays false and the
    // file is cancelled below, without `paint` being called.
    painted = painter.begin(&svg);
    if (painted) {
      paint(painter, bounds);
      painted = painter.end();
    }
  } else {
    QPdfWriter pdf(&file);
    pdf.setResolution(kPointsPerInch);
    // ExactMatch keeps the page exactly `size` points square instead of letting Qt take the
    // nearest standard page size.
    pdf.setPageSize(
        QPageSize(QSizeF(size, size), QPageSize::Point, QString(), QPageSize::ExactMatch));
    // With no margins the painter's rectangle is the whole page, so `bounds` matches it.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(QStringLiteral("Bazvik azimuthal map"));
    pdf.setCreator(QStringLiteral("bazvik-map"));
    QPainter painter;
    painted = painter.begin(&pdf);
    if (painted) {
      paint(painter, bounds);
      painted = painter.end();
    }
  }
  // `failed` cancels the QSaveFile, so the file already at `path` (or its absence) is left as it
  // was.
  if (!painted) return failed(file.errorString());
  // commit is the step that replaces the file at `path`; when it fails, the error is built
  // directly because writing has already ended and there is nothing to cancel.
  if (!file.commit()) {
    return Error{path + ": cannot be written: " + file.errorString().toStdString(), 0, 0,
                 kExitCannotWrite};
  }
  return Done();
}

}  // namespace bazvik
