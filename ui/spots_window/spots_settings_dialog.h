// SPDX-License-Identifier: MIT
// The spots window's settings: where WSJT-X is listened to (address, port, multicast group) and
// which DX cluster is logged in to with which call. OK refuses what would not work and says
// why in the dialog, on a line whose room is kept from the start so that nothing moves; Help
// opens the help file's Spots page. The spots window then puts the settings in force and keeps
// them.
#pragma once

#include <QDialog>

#include "live/live_settings.h"

class QLabel;
class QLineEdit;
class QSpinBox;

namespace bazvik {

// Lines of text the dialog keeps room for under its fields, for the longest reason OK gives.
inline constexpr int kSettingsProblemLines = 3;

class SpotsSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  SpotsSettingsDialog(const WsjtxSettings& wsjtx, const ClusterSettings& cluster,
                      QWidget* parent = nullptr);

  // The settings as accepted; the switches of `wsjtx` given to the constructor kept.
  WsjtxSettings Wsjtx() const { return wsjtx_; }
  ClusterSettings Cluster() const { return cluster_; }
  // Why OK was refused last; empty before.
  QLabel* Problem() const { return problem_; }

  void accept() override;

 private:
  // Says why OK was refused, on the problem line and to a screen reader, with `field` focused.
  void Refuse(const QString& problem, QWidget* field);

  WsjtxSettings wsjtx_;
  ClusterSettings cluster_;
  QLineEdit* wsjtxAddress_;
  QSpinBox* wsjtxPort_;
  QLineEdit* multicastGroup_;
  QLineEdit* clusterAddress_;
  QLineEdit* login_;
  QLabel* problem_;
};

}  // namespace bazvik
