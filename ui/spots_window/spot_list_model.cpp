// SPDX-License-Identifier: MIT
#include "ui/spots_window/spot_list_model.h"

#include <QBrush>
#include <QColor>
#include <QTextDocument>
#include <algorithm>
#include <iterator>

namespace bazvik {

namespace {

// The sort value of a column without a number: below every number the column shows.
constexpr int kNoNumber = -1;

// The sort value of an entry the log gave no answer for: after every status.
constexpr int kNoNeed = static_cast<int>(NeedStatus::kUnknown) + 1;

// The colours of a row by its need: dark text on light grounds and light text on the one dark
// ground, set together so that they read alike under a light or a dark palette. Statuses that
// need nothing keep the palette's own colours.
struct NeedColours {
  NeedStatus status;
  QRgb ground;
  QRgb text;
};
constexpr NeedColours kNeedColours[] = {
    {NeedStatus::kNewOne, 0xb71c1c, 0xffffff},       // deep red, white text
    {NeedStatus::kNewBand, 0xffb74d, 0x000000},      // orange
    {NeedStatus::kNewMode, 0xffe082, 0x000000},      // amber
    {NeedStatus::kNewSlot, 0xfff9c4, 0x000000},      // pale yellow
    {NeedStatus::kUnconfirmed, 0xbbdefb, 0x000000},  // pale blue
};

const NeedColours* ColoursOf(const SpotEntry& entry) {
  if (!entry.need) return nullptr;
  for (const NeedColours& colours : kNeedColours) {
    if (colours.status == entry.need->status) return &colours;
  }
  return nullptr;
}

QString NeedText(const SpotEntry& entry) {
  if (!entry.need) return {};
  const std::string_view text = NeedStatusText(entry.need->status);
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QVariant OptionalNumber(const std::optional<int>& value) {
  return value.value_or(kNoNumber);
}

QString NumberText(const std::optional<int>& value) {
  return value ? QString::number(*value) : QString();
}

bool IsNumeric(int column) {
  return column == SpotListModel::kFrequencyColumn || column == SpotListModel::kCqZoneColumn ||
         column == SpotListModel::kHeadingColumn || column == SpotListModel::kDistanceColumn;
}

QVariant DisplayText(const SpotEntry& entry, int column) {
  switch (column) {
    case SpotListModel::kTimeColumn:
      return entry.time;
    case SpotListModel::kBandColumn:
      return entry.band;
    case SpotListModel::kFrequencyColumn:
      return entry.frequency;
    case SpotListModel::kDxCallColumn:
      return entry.dxCall;
    case SpotListModel::kNeedColumn:
      return NeedText(entry);
    case SpotListModel::kEntityColumn:
      return entry.entity;
    case SpotListModel::kCqZoneColumn:
      return entry.cqZone > 0 ? QString::number(entry.cqZone) : QString();
    case SpotListModel::kHeadingColumn:
      return NumberText(entry.heading);
    case SpotListModel::kDistanceColumn:
      return NumberText(entry.distance);
    case SpotListModel::kSunColumn:
      return entry.sun;
    case SpotListModel::kSpotterOrSnrColumn:
      return entry.spotterOrSnr;
    case SpotListModel::kCommentColumn:
      return entry.comment;
    default:
      return {};
  }
}

QVariant SortValue(const SpotEntry& entry, int column) {
  switch (column) {
    case SpotListModel::kTimeColumn:
      return QVariant::fromValue<qulonglong>(entry.sequence);
    case SpotListModel::kFrequencyColumn:
      return entry.frequencyKHz;
    case SpotListModel::kNeedColumn:
      return entry.need ? static_cast<int>(entry.need->status) : kNoNeed;
    case SpotListModel::kCqZoneColumn:
      return entry.cqZone > 0 ? entry.cqZone : kNoNumber;
    case SpotListModel::kHeadingColumn:
      return OptionalNumber(entry.heading);
    case SpotListModel::kDistanceColumn:
      return OptionalNumber(entry.distance);
    default:
      return DisplayText(entry, column);
  }
}

// A tooltip is shown as rich text when it looks like markup; a text of the air is made into
// markup that shows it as it is.
QString PlainTip(const QString& text) {
  return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

QVariant ToolTip(const SpotEntry& entry, int column) {
  switch (column) {
    case SpotListModel::kHeadingColumn:
    case SpotListModel::kDistanceColumn:
      if (!entry.heading) return {};
      return PlainTip(entry.placedByLocator
                          ? QStringLiteral("To the DX station's locator %1").arg(entry.dxLocator)
                          : QStringLiteral("To the centre of %1").arg(entry.entity));
    case SpotListModel::kDxCallColumn:
      return PlainTip(entry.dxLocator.isEmpty()
                          ? entry.dxCall
                          : entry.dxCall + QLatin1Char(' ') + entry.dxLocator);
    case SpotListModel::kCommentColumn:
      return PlainTip(entry.comment);
    default:
      return {};
  }
}

}  // namespace

SpotListModel::SpotListModel(QObject* parent) : QAbstractTableModel(parent) {}

void SpotListModel::Add(std::vector<SpotEntry> batch) {
  if (batch.empty()) return;
  const std::size_t count = std::min(batch.size(), kSpotListCapacity);
  const std::size_t kept = std::min(entries_.size(), kSpotListCapacity - count);
  dropped_ += batch.size() - count + entries_.size() - kept;
  if (kept < entries_.size()) {
    beginRemoveRows({}, static_cast<int>(kept), static_cast<int>(entries_.size()) - 1);
    entries_.resize(kept);
    endRemoveRows();
  }
  beginInsertRows({}, 0, static_cast<int>(count) - 1);
  for (auto entry = batch.end() - static_cast<std::ptrdiff_t>(count); entry != batch.end();
       ++entry) {
    entries_.push_front(std::move(*entry));
  }
  endInsertRows();
}

void SpotListModel::Clear() {
  beginResetModel();
  entries_.clear();
  endResetModel();
}

void SpotListModel::SetNeeds(
    const std::function<std::optional<NeedAnswer>(const SpotEntry&)>& need) {
  if (entries_.empty()) return;
  for (SpotEntry& entry : entries_) entry.need = need(entry);
  emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
}

void SpotListModel::ChangeEach(const std::function<void(SpotEntry&)>& change) {
  if (entries_.empty()) return;
  for (SpotEntry& entry : entries_) change(entry);
  emit dataChanged(index(0, kEntityColumn), index(rowCount() - 1, kSunColumn));
}

const SpotEntry& SpotListModel::Entry(int row) const {
  return entries_.at(static_cast<std::size_t>(row));
}

int SpotListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

int SpotListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant SpotListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const SpotEntry& entry = Entry(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return DisplayText(entry, index.column());
    case kSortRole:
      return SortValue(entry, index.column());
    case Qt::ToolTipRole:
      return ToolTip(entry, index.column());
    case Qt::BackgroundRole:
      if (const NeedColours* colours = ColoursOf(entry)) return QBrush(QColor(colours->ground));
      return {};
    case Qt::ForegroundRole:
      if (const NeedColours* colours = ColoursOf(entry)) return QBrush(QColor(colours->text));
      return {};
    case Qt::AccessibleTextRole:
      // The colour says nothing to a screen reader: the call's cell says the need too.
      if (index.column() == kDxCallColumn && entry.need) {
        return entry.dxCall + QStringLiteral(", ") + NeedText(entry);
      }
      return {};
    case Qt::TextAlignmentRole:
      return IsNumeric(index.column()) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
      return {};
  }
}

QVariant SpotListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case kTimeColumn:
      return tr("Time");
    case kBandColumn:
      return tr("Band");
    case kFrequencyColumn:
      return tr("kHz");
    case kDxCallColumn:
      return tr("DX call");
    case kNeedColumn:
      return tr("Need");
    case kEntityColumn:
      return tr("Entity");
    case kCqZoneColumn:
      return tr("CQ zone");
    case kHeadingColumn:
      return tr("Heading");
    case kDistanceColumn:
      return tr("Miles");
    case kSunColumn:
      return tr("Sun at DX");
    case kSpotterOrSnrColumn:
      return tr("Spotter / SNR");
    case kCommentColumn:
      return tr("Comment");
    default:
      return {};
  }
}

}  // namespace bazvik
