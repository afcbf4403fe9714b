// SPDX-License-Identifier: MIT
// The map window's information panel: one read-only field per fact about the target and the sun
// at both ends, each named after its label for screen readers, and the two buttons that turn the
// antenna along the target's short and long path. The map window owns it and fills it in.
#pragma once

#include <QWidget>
#include <array>

#include "ui/map_window/target_description.h"

class QLineEdit;
class QPushButton;

namespace bazvik {

class InformationPanel : public QWidget {
  Q_OBJECT

 public:
  explicit InformationPanel(QWidget* parent);

  void Show(const PanelTexts& texts);
  QLineEdit* Field(PanelField field) const { return fields_[static_cast<std::size_t>(field)]; }
  QPushButton* ShortPathButton() const { return shortPathButton_; }
  QPushButton* LongPathButton() const { return longPathButton_; }

 signals:
  void turnShortPathRequested();
  void turnLongPathRequested();

 private:
  std::array<QLineEdit*, kPanelFieldCount> fields_{};
  QPushButton* shortPathButton_ = nullptr;
  QPushButton* longPathButton_ = nullptr;
};

}  // namespace bazvik
