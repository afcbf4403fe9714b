// SPDX-License-Identifier: MIT
// QSaveFile does the writing beside and renaming over; each format paints into it.
#include "maptool/map_file.h"

#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <QSvgGenerator>

namespace bazvik {

namespace {

// Setting this as the SVG and PDF resolution makes one unit of `size` one point. An 800 size then
// gives an 800-point square page and the same 800 by 800 paint rectangle that the PNG gets in
// pixels.
constexpr int kPointsPerInch = 72;  // SVG and PDF sizes are in points, one pixel each

}  // namespace

Result<void> WriteMapFile(const std::string& path, MapFormat format, int size,
                          const std::function<void(QPainter&, const QRectF&)>& paint) {
  const QString name = QString::fromStdString(path);
  QSaveFile file(name);
  // Every failure before commit goes through here. cancelWriting discards the temporary beside
  // `path`, so the file already at `path` (or its absence) is left as it was.
  const auto failed = [&](const QString& why) {
    file.cancelWriting();
    return Error{path + ": cannot be written: " + why.toStdString(), 0, 0, kMapExitCannotWrite};
  };
  if (!file.open(QIODevice::WriteOnly)) return failed(file.errorString());
  const QRectF bounds(0, 0, size, size);
  bool painted = false;
  if (format == MapFormat::kPng) {
    // A new QImage holds undefined pixels, so it is filled white to give the map a plain
    // background.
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
    // If begin fails, nothing is painted. If it succeeds, the result of end decides, since SVG
    // output may only be finished when painting ends.
    painted = painter.begin(&svg);
    if (painted) {
      paint(painter, bounds);
      painted = painter.end();
    }
  } else {
    QPdfWriter pdf(&file);
    pdf.setResolution(kPointsPerInch);
    pdf.setPageSize(
        QPageSize(QSizeF(size, size), QPageSize::Point, QString(), QPageSize::ExactMatch));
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
  if (!painted) return failed(file.errorString());
  // Only commit renames the finished temporary over `path`. A failure here reports the same status
  // 73 as the earlier ones.
  if (!file.commit()) {
    return Error{path + ": cannot be written: " + file.errorString().toStdString(), 0, 0,
                 kMapExitCannotWrite};
  }
  return Done();
}

}  // namespace bazvik
