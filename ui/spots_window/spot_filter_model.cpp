// SPDX-License-Identifier: MIT
#include "ui/spots_window/spot_filter_model.h"

#include "ui/spots_window/spot_entry.h"
#include "ui/spots_window/spot_list_model.h"

namespace bazvik {

// Sorting goes by the list's sort role, not the shown text, so the time column sorts by arrival
// and the numeric columns by number; only the text columns use the case-insensitive comparison.
SpotFilterModel::SpotFilterModel(SpotListModel* list, QObject* parent)
    : QSortFilterProxyModel(parent), list_(list) {
  setSourceModel(list);
  setSortRole(SpotListModel::kSortRole);
  setSortCaseSensitivity(Qt::CaseInsensitive);
}

void SpotFilterModel::SetBand(const QString& band) {
  if (band == band_) return;
  band_ = band;
  invalidateFilter();
}

void SpotFilterModel::SetText(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed == text_) return;
  text_ = trimmed;
  invalidateFilter();
}

void SpotFilterModel::SetNeededOnly(bool neededOnly) {
  if (neededOnly == neededOnly_) return;
  neededOnly_ = neededOnly;
  invalidateFilter();
}

const SpotEntry& SpotFilterModel::Entry(int row) const {
  // Sorting and filtering reorder rows, so a row of this model is mapped back to the list's row
  // first; `row` must be one this model shows, or entries_.at is handed an index out of range.
  return list_->Entry(mapToSource(index(row, 0)).row());
}

bool SpotFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& /*sourceParent*/) const {
  const SpotEntry& entry = list_->Entry(sourceRow);
  // The band is compared whole, so a filter of "2m" never keeps a "20m" entry.
  if (!band_.isEmpty() && entry.band != band_) return false;
  if (neededOnly_ && !IsNeeded(entry)) return false;
  // An entry that passed the band and need tests is kept with no text; otherwise the text must
  // occur as a substring of one of the four fields.
  if (text_.isEmpty()) return true;
  for (const QString* field : {&entry.dxCall, &entry.entity, &entry.spotterOrSnr, &entry.comment}) {
    if (field->contains(text_, Qt::CaseInsensitive)) return true;
  }
  return false;
}

}  // namespace bazvik
