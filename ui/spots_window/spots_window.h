// SPDX-License-Identifier: MIT
// The Spots window: one list of the DX cluster's spots and WSJT-X's CQ decodes, newest first,
// with the need of each against the operator's log (rows coloured by it), entity, CQ zone,
// heading, distance and the sun at the DX station; sorted by any column (by its header or the
// Sort by box), filtered by band, by a text and to the needed only. A click (or Space) asks for
// the spot's target on the map, a double click (or Enter) turns the antenna, and the line at the
// bottom says how that went. Above the list, what WSJT-X and the cluster are doing and the
// switches Follow WSJT-X and Turn with it; below it, the cluster's other lines and a field for a
// command to the cluster. Its lines are named after what they say, so that a screen reader reads
// them, and their failures are announced. The main window makes it at the first "Spots"; closing
// it (Escape, Ctrl+W) hides it, and listening goes on.
#pragma once

#include <QWidget>

#include "core/home_location.h"
#include "core/result.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace bazvik {

class AntennaControl;
class LiveHub;
class SpotFilterModel;

// Lines of the cluster's other text kept in the window.
inline constexpr int kClusterConsoleLines = 500;

class SpotsWindow : public QWidget {
  Q_OBJECT

 public:
  // Starts the hub: reads cty.dat, listens to WSJT-X, connects to the cluster that is set.
  // `antenna` is the program's antenna control, through which the window turns and whose state
  // after a turn from any window it shows; it must outlive the window. Without one the window
  // makes its own.
  explicit SpotsWindow(const HomeLocation& home, AntennaControl* antenna = nullptr,
                       QWidget* parent = nullptr);
  ~SpotsWindow() override;

  LiveHub* Hub() const { return hub_; }
  SpotFilterModel* Shown() const { return shown_; }
  QTableView* Table() const { return table_; }
  // What became of the last turn asked for (here by a double click, Enter, Turn with it, or in
  // another window).
  QLabel* AntennaState() const { return antennaState_; }
  // What became of the operator's log: how many QSOs, or which file cannot be read.
  QLabel* LogState() const { return logState_; }
  QCheckBox* NeededOnly() const { return neededOnly_; }
  // The column the list is sorted by, and whether in descending order.
  QComboBox* SortColumn() const { return sortColumn_; }
  QCheckBox* Descending() const { return descending_; }

  // Opens the settings dialog; what it accepts is put in force and kept.
  void EditSettings();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The constructor's steps: the controls made, laid out and connected.
  void MakeStateRows();
  void MakeFilters();
  void MakeTable();
  void MakeClusterConsole();
  void LayOut();
  void ConnectControls();

  void ShowWsjtxState();
  void ShowClusterState();
  void ShowLogState();
  void ShowTurnState(bool failed);
  // Sorts by `column` in its own first order (the newest, the most needed, the smallest, A first).
  void SortBy(int column);
  // Shows the table's order in the Sort by box and in the table's description.
  void ShowSortOrder(int column, Qt::SortOrder order);
  void ConnectOrDisconnect();
  void SendCommand();
  // Says on the console why settings that are in force could not be kept, if they could not.
  void ReportUnsaved(const Result<void>& saved);

  LiveHub* hub_;
  SpotFilterModel* shown_;
  QTableView* table_;
  QLabel* ctyProblem_;
  QLabel* wsjtxLabel_;
  QLabel* wsjtxState_;
  QLabel* clusterLabel_;
  QLabel* clusterState_;
  QCheckBox* follow_;
  QCheckBox* turnWithIt_;
  QComboBox* band_;
  QLineEdit* filter_;
  QCheckBox* neededOnly_;
  QComboBox* sortColumn_;
  QCheckBox* descending_;
  QLabel* logState_;
  QPushButton* connect_;
  QPushButton* settings_;
  QPlainTextEdit* console_;
  QLineEdit* command_;
  QPushButton* send_;
  AntennaControl* antenna_;
  QLabel* antennaState_;
};

}  // namespace bazvik
