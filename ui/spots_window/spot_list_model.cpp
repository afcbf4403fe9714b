// SPDX-License-Identifier: MIT
#include "ui/spots_window/spot_list_model.h"

#include <QBrush>
#include <QColor>
#include <QTextDocument>
#include <algorithm>
#include <iterator>
#include <string_view>

#include "live/repeated_spot.h"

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

// The time of a row: the latest spot's, and how many spots the row holds when more than one,
// "12:36 ×3".
QString TimeText(const SpotEntry& entry) {
  if (entry.count <= 1) return entry.time;
  return entry.time + QStringLiteral(" \u00d7") + QString::number(entry.count);
}

QVariant DisplayText(const SpotEntry& entry, int column) {
  switch (column) {
    case SpotListModel::kTimeColumn:
      return TimeText(entry);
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

// What the time cell says to a screen reader and in its tooltip: "3 spots from 12:30 to 12:36".
QString RepeatsText(const SpotEntry& entry) {
  return QStringLiteral("%1 spots from %2 to %3").arg(entry.count).arg(entry.firstTime, entry.time);
}

QVariant ToolTip(const SpotEntry& entry, int column) {
  switch (column) {
    case SpotListModel::kTimeColumn:
      return entry.count > 1 ? PlainTip(RepeatsText(entry)) : QVariant();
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

// Where a station's latest row on a band is looked up: the source, its call in capitals and the
// band; empty for an entry without a call or a band, which repeats nothing. A cluster's spots and
// WSJT-X's decodes are kept apart: each tells what the other does not (the spotter, the
// station's own locator and signal).
QString RepeatKey(const SpotEntry& entry) {
  if (entry.band.isEmpty() || entry.dxCall.isEmpty()) return {};
  return QString::number(static_cast<int>(entry.source)) + QLatin1Char(' ') +
         entry.dxCall.toUpper() + QLatin1Char(' ') + entry.band;
}

std::string_view View(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

bool Repeats(const SpotEntry& earlier, const SpotEntry& later) {
  if (earlier.source != later.source) return false;
  const QByteArray earlierCall = earlier.dxCall.toUtf8();
  const QByteArray earlierBand = earlier.band.toUtf8();
  const QByteArray laterCall = later.dxCall.toUtf8();
  const QByteArray laterBand = later.band.toUtf8();
  return RepeatsSpot({View(earlierCall), View(earlierBand), earlier.arrived},
                     {View(laterCall), View(laterBand), later.arrived});
}

// `later` takes the place of `earlier`, which it repeats: its spots and its first time.
void Fold(const SpotEntry& earlier, SpotEntry& later) {
  later.count += earlier.count;
  later.firstTime = earlier.firstTime.isEmpty() ? earlier.time : earlier.firstTime;
}

std::uint64_t SpotsIn(const SpotEntry& entry) {
  return static_cast<std::uint64_t>(std::max(entry.count, 1));
}

}  // namespace

SpotListModel::SpotListModel(QObject* parent) : QAbstractTableModel(parent) {}

void SpotListModel::Add(std::vector<SpotEntry> batch) {
  if (batch.empty()) return;
  // The batch in order of arrival, each entry folded into the later one that repeats it, and
  // the listed row it takes, if any.
  struct Arrival {
    SpotEntry entry;
    QString key;
    bool folded = false;
    std::optional<std::uint64_t> takesRow;  // the sequence of the row
  };
  std::vector<Arrival> arrivals;
  arrivals.reserve(batch.size());
  QHash<QString, std::size_t> latestInBatch;
  for (SpotEntry& entry : batch) {
    Arrival arrival{std::move(entry), {}, false, std::nullopt};
    arrival.key = RepeatKey(arrival.entry);
    if (!arrival.key.isEmpty()) {
      const auto inBatch = latestInBatch.constFind(arrival.key);
      if (inBatch != latestInBatch.cend()) {
        Arrival& earlier = arrivals[*inBatch];
        if (Repeats(earlier.entry, arrival.entry)) {
          Fold(earlier.entry, arrival.entry);
          arrival.takesRow = earlier.takesRow;
          earlier.folded = true;
        }
      } else if (const auto listed = latest_.constFind(arrival.key); listed != latest_.cend()) {
        const int row = RowOf(*listed);
        if (row >= 0 && Repeats(entries_[static_cast<std::size_t>(row)], arrival.entry)) {
          Fold(entries_[static_cast<std::size_t>(row)], arrival.entry);
          arrival.takesRow = *listed;
        }
      }
      latestInBatch.insert(arrival.key, arrivals.size());
    }
    arrivals.push_back(std::move(arrival));
  }

  // Rows taken by a repeat move to the top with the repeat's texts; the rest are new rows.
  std::vector<Arrival*> fresh;
  for (Arrival& arrival : arrivals) {
    if (arrival.folded) continue;
    if (!arrival.takesRow) {
      fresh.push_back(&arrival);
      continue;
    }
    const int row = RowOf(*arrival.takesRow);
    if (row > 0) {
      beginMoveRows({}, row, row, {}, 0);
      SpotEntry moved = std::move(entries_[static_cast<std::size_t>(row)]);
      entries_.erase(entries_.begin() + row);
      entries_.push_front(std::move(moved));
      endMoveRows();
    }
    entries_.front() = std::move(arrival.entry);
    latest_.insert(arrival.key, entries_.front().sequence);
    emit dataChanged(index(0, 0), index(0, kColumnCount - 1));
  }
  if (fresh.empty()) return;

  const std::size_t count = std::min(fresh.size(), kSpotListCapacity);
  const auto firstKept = fresh.end() - static_cast<std::ptrdiff_t>(count);
  for (auto arrival = fresh.begin(); arrival != firstKept; ++arrival) {
    dropped_ += SpotsIn((*arrival)->entry);
  }
  DropFrom(std::min(entries_.size(), kSpotListCapacity - count));
  beginInsertRows({}, 0, static_cast<int>(count) - 1);
  for (auto arrival = firstKept; arrival != fresh.end(); ++arrival) {
    entries_.push_front(std::move((*arrival)->entry));
    if (!(*arrival)->key.isEmpty()) latest_.insert((*arrival)->key, entries_.front().sequence);
  }
  endInsertRows();
}

void SpotListModel::DropFrom(std::size_t kept) {
  if (kept >= entries_.size()) return;
  beginRemoveRows({}, static_cast<int>(kept), static_cast<int>(entries_.size()) - 1);
  for (auto entry = entries_.begin() + static_cast<std::ptrdiff_t>(kept); entry != entries_.end();
       ++entry) {
    dropped_ += SpotsIn(*entry);
    const QString key = RepeatKey(*entry);
    const auto latest = latest_.constFind(key);
    if (latest != latest_.cend() && *latest == entry->sequence) latest_.erase(latest);
  }
  entries_.resize(kept);
  endRemoveRows();
}

int SpotListModel::RowOf(std::uint64_t sequence) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const SpotEntry& entry) {
    return entry.sequence == sequence;
  });
  return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

void SpotListModel::Clear() {
  beginResetModel();
  entries_.clear();
  latest_.clear();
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
      // Nor does "×3": the time's cell says how many spots.
      if (index.column() == kTimeColumn && entry.count > 1) {
        return entry.time + QStringLiteral(", ") + RepeatsText(entry);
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
