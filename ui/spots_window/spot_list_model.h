// SPDX-License-Identifier: MIT
// The spots window's list: the newest spots and decodes first, at most kSpotListCapacity of them;
// the oldest go as new ones come. A table model of twelve columns whose every text is shown as
// plain text (a comment such as "<b>QRT</b>" shows its brackets). The spot filter model sorts
// and filters it for the window's table.
#pragma once

#include <QAbstractTableModel>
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
  // oldest entries beyond kSpotListCapacity; of a batch larger than that, its newest.
  void Add(std::vector<SpotEntry> batch);
  void Clear();
  // Entries Add dropped, in all: the oldest beyond the capacity, and those of a batch that did
  // not fit (not those Clear removed).
  std::uint64_t Dropped() const { return dropped_; }
  // Hands every entry to `change` (to be annotated afresh, after a change of home) and tells the
  // views that the columns from the entity to the sun may have changed.
  void ChangeEach(const std::function<void(SpotEntry&)>& change);

  // The entry of `row`, counted from the newest.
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
  std::deque<SpotEntry> entries_;  // the newest first
  std::uint64_t dropped_ = 0;
};

}  // namespace bazvik
