// SPDX-License-Identifier: MIT
// The spots window's list: the newest spots and decodes first, at most kSpotListCapacity of them;
// the oldest go as new ones come. A spot that repeats a listed one (live/repeated_spot.h: the
// same station on the same band within ten minutes; a cluster's spots and WSJT-X's decodes
// apart) takes its row, with the count of spots in it, rather than a row of its own. A table model
// of twelve columns whose every text is shown as plain text (a comment such as "<b>QRT</b>" shows
// its brackets). The spot filter model sorts and filters it for the window's table.
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "ui/spots_window/spot_entry.h"

namespace bazvik {

// Most entries kept: what an operator scrolls through, and a bound on memory however fast spots
// come.
inline constexpr std::size_t kSpotListCapacity = 2000;

class SpotListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column : int {
    kTimeColumn,
    kBandColumn,
    kFrequencyColumn,
    kDxCallColumn,
    kNeedColumn,
    kEntityColumn,
    kCqZoneColumn,
    kHeadingColumn,
    kDistanceColumn,
    kSunColumn,
    kSpotterOrSnrColumn,
    kCommentColumn,
    kColumnCount
  };

  // What the columns sort by: the order of arrival for the time, numbers for the numeric columns
  // (entries without one below every other), the order of need for the need (the most needed
  // first, entries without an answer last), the text otherwise.
  static constexpr int kSortRole = Qt::UserRole;

  explicit SpotListModel(QObject* parent = nullptr);

  // Adds `batch`, given in order of arrival, at the top (its last entry first), and drops the
  // oldest rows beyond kSpotListCapacity; of a batch larger than that, its newest. An entry that
  // repeats a listed row or an earlier entry of the batch takes its place and its count (plus
  // one) and first time; a listed row so taken moves to the top, keeping the view's selection.
  void Add(std::vector<SpotEntry> batch);
  void Clear();
  // Spots Add dropped, in all, each row by its count: the oldest beyond the capacity, and those
  // of a batch that did not fit (not those Clear removed).
  std::uint64_t Dropped() const { return dropped_; }
  // Hands every entry to `change` (to be annotated afresh, after a change of home) and tells the
  // views that the columns from the entity to the sun may have changed.
  void ChangeEach(const std::function<void(SpotEntry&)>& change);

  // The entry of `row`, counted from the newest (within one batch, rows that took a repeat
  // come below the batch's new rows).
  const SpotEntry& Entry(int row) const;

  // Sets every entry's need through `need` and tells the views that the rows' need, and with it
  // their colours, may have changed.
  void SetNeeds(const std::function<std::optional<NeedAnswer>(const SpotEntry&)>& need);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  // The row of `sequence`; -1 when no row has it.
  int RowOf(std::uint64_t sequence) const;
  // Drops the rows from `kept` on, counting their spots.
  void DropFrom(std::size_t kept);

  std::deque<SpotEntry> entries_;  // the newest first
  // The sequence of each station's latest row on a band, by call (in capitals) and band.
  QHash<QString, std::uint64_t> latest_;
  std::uint64_t dropped_ = 0;
};

}  // namespace bazvik
