// SPDX-License-Identifier: MIT
// The spots window's view of its list: sorted by the column the user chose (newest first until
// then) and filtered by band, by a text and by need. The text is looked for, without regard to
// case, in the DX call, the entity, the spotter or SNR and the comment.
#pragma once

#include <QSortFilterProxyModel>
#include <QString>

namespace bazvik {

class SpotListModel;
struct SpotEntry;

class SpotFilterModel : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit SpotFilterModel(SpotListModel* list, QObject* parent = nullptr);

  // Only entries of `band` ("20m"); every band when empty.
  void SetBand(const QString& band);
  // Only entries holding `text`; every entry when empty (or blank).
  void SetText(const QString& text);

  // Only entries the log says are needed (new one, band, mode or slot, or unconfirmed); every
  // entry when false.
  void SetNeededOnly(bool neededOnly);

  // The entry shown in `row` of this model.
  const SpotEntry& Entry(int row) const;

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  SpotListModel* list_;
  QString band_;
  QString text_;
  bool neededOnly_ = false;
};

}  // namespace bazvik
