// SPDX-License-Identifier: MIT
#include "ui/spots_window/spots_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "live/amateur_band.h"
#include "station/rotator_address.h"
#include "ui/announcement.h"
#include "ui/antenna_control.h"
#include "ui/help_request.h"
#include "ui/help_topics.h"
#include "ui/spots_window/cluster_client.h"
#include "ui/spots_window/live_hub.h"
#include "ui/spots_window/operator_log.h"
#include "ui/spots_window/spot_filter_model.h"
#include "ui/spots_window/spot_list_model.h"
#include "ui/spots_window/spots_settings_dialog.h"
#include "ui/spots_window/wsjtx_receiver.h"

namespace bazvik {

namespace {

// The window's first size in pixels, applied at the end of LayOut.
constexpr int kInitialWidth = 1120;
constexpr int kInitialHeight = 560;
constexpr int kConsoleHeightLines = 4;

QLabel* PlainLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  // Plain text, so that texts from the cluster, WSJT-X or the log show as they are; selectable so
  // they can be copied.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// Shows `text` on `line` under the accessible name "title: text", so that a screen reader reads
// what the line says, not only what it is (Qt tells it of the new name). A failure is announced
// besides, and stays the line's description until its next news.
void ShowLine(QLabel* line, const QString& title, const QString& text,
              Announcement kind = Announcement::kChange) {
  line->setText(text);
  // An empty text leaves the bare title as the name, without a trailing colon.
  line->setAccessibleName(text.isEmpty() ? title : title + QStringLiteral(": ") + text);
  if (kind == Announcement::kFailure) {
    Announce(line, text, kind);
  } else {
    line->setAccessibleDescription(QString());
  }
}

// The window is a window to assistive technology; a plain QWidget would be a "client" area.
QAccessibleInterface* WindowInterface(const QString& className, QObject* object) {
  // The factory is asked about every class; only this window's class, and only as a widget, gets
  // an interface here, and nullptr leaves the rest to Qt's other factories.
  if (className != QLatin1String(SpotsWindow::staticMetaObject.className()) ||
      !object->isWidgetType()) {
    return nullptr;
  }
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

// The spots table. Tab and Shift+Tab leave it for the window's other controls rather than
// going from cell to cell. A new current cell is told to a screen reader as the focus only while
// the table has the focus: Qt 6.4's table tells it whenever the current cell changes, so typing
// in the filter, which moves the current cell as rows come and go, announced a cell the keyboard
// never reached.
class SpotTable : public QTableView {
 public:
  explicit SpotTable(QWidget* parent) : QTableView(parent) { setTabKeyNavigation(false); }

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
    if (hasFocus()) {
      QTableView::currentChanged(current, previous);
    } else {
      // Calling QAbstractItemView's version skips QTableView's override, which reports the focus,
      // while keeping the base view's handling of the new current cell.
      QAbstractItemView::currentChanged(current, previous);  // NOLINT(bugprone-parent-virtual-call)
    }
  }
};

// How the order of `column` reads: "newest first", "A to Z".
QString OrderText(int column, Qt::SortOrder order) {
  const bool ascending = order == Qt::AscendingOrder;
  switch (column) {
    case SpotListModel::kTimeColumn:
      return ascending ? SpotsWindow::tr("oldest first") : SpotsWindow::tr("newest first");
    case SpotListModel::kNeedColumn:
      // The need column ascends from the most needed, the order its sort value gives the statuses.
      return ascending ? SpotsWindow::tr("most needed first")
                       : SpotsWindow::tr("least needed first");
    case SpotListModel::kFrequencyColumn:
    case SpotListModel::kCqZoneColumn:
    case SpotListModel::kHeadingColumn:
    case SpotListModel::kDistanceColumn:
      return ascending ? SpotsWindow::tr("smallest first") : SpotsWindow::tr("largest first");
    default:
      return ascending ? SpotsWindow::tr("A to Z") : SpotsWindow::tr("Z to A");
  }
}

// The order a column is sorted in when chosen: the newest spots first, the rest ascending (the
// most needed first, the smallest number first, A first).
Qt::SortOrder FirstOrder(int column) {
  return column == SpotListModel::kTimeColumn ? Qt::DescendingOrder : Qt::AscendingOrder;
}

// A text as wide as the longest a column usually shows; the comment takes the rest.
constexpr struct {
  // The comment column alone has no sample: the header stretches it over the rest of the width.
  int column;
  const char* sample;
} kColumnSamples[] = {
    {SpotListModel::kTimeColumn, "12:34:15 \u00d799"},
    {SpotListModel::kBandColumn, "1.25m"},
    {SpotListModel::kFrequencyColumn, "144174.0"},
    {SpotListModel::kDxCallColumn, "VP8/G4ABC"},
    {SpotListModel::kNeedColumn, "unconfirmed"},
    {SpotListModel::kEntityColumn, "Falkland Islands"},
    {SpotListModel::kCqZoneColumn, "40"},
    {SpotListModel::kHeadingColumn, "360"},
    {SpotListModel::kDistanceColumn, "12428"},
    {SpotListModel::kSunColumn, "grey line"},
    {SpotListModel::kSpotterOrSnrColumn, "DL8LAS-#"},
};
// Room beside a column's text: the cell's margins and the header's sort arrow, pixels.
constexpr int kColumnPadding = 14;
// The longest entity names of cty.dat (24 characters): the entity column has room for any of
// them, so that no name is cut short.
constexpr std::array kLongestEntityNames = {
    "Tristan da Cunha & Gough", "San Felix & San Ambrosio", "San Andres & Providencia",
    "Palmyra & Jarvis Islands", "Central African Republic", "Amsterdam & St. Paul Is.",
};

}  // namespace

SpotsWindow::SpotsWindow(const HomeLocation& home, AntennaControl* antenna, QWidget* parent)
    : QWidget(parent, Qt::Window), hub_(new LiveHub(home, this)), antenna_(antenna) {
  // The static's initialiser installs the factory once per process, on the first window made;
  // later windows skip it.
  static const bool kWindowRoleKnown = [] {
    QAccessible::installFactory(&WindowInterface);
    return true;
  }();
  Q_UNUSED(kWindowRoleKnown);
  setWindowTitle(tr("Bazvik Spots"));
  setObjectName(QStringLiteral("spotsWindow"));
  // The order matters: MakeTable fills sortColumn_, which MakeFilters makes; MakeClusterConsole
  // makes antenna_ when none was given, which ConnectControls connects to; LayOut places the
  // widgets the steps before made.
  MakeStateRows();
  MakeFilters();
  MakeTable();
  MakeClusterConsole();
  LayOut();
  ConnectControls();

  // The hub starts only after the controls are connected, so its signals from then on reach the
  // window; the states are then shown once from the hub as it stands.
  hub_->Start();
  ctyProblem_->setText(hub_->CtyProblem());
  // The cty problem line shows only while the hub reports a problem.
  ctyProblem_->setVisible(!hub_->CtyProblem().isEmpty());
  // Checking a box that was unchecked emits toggled, so SetFollow and SetTurnWithIt are called
  // with the values the hub already holds.
  follow_->setChecked(hub_->WsjtxSetup().follow);
  turnWithIt_->setChecked(hub_->WsjtxSetup().turnWithIt);
  ShowWsjtxState();
  ShowClusterState();
  ShowLogState();
}

void SpotsWindow::MakeStateRows() {
  ctyProblem_ = PlainLabel(this);
  // Each line's label is made first and is its buddy, so that a screen reader meets the label,
  // then the line it names.
  wsjtxLabel_ = new QLabel(tr("WSJT-X:"), this);
  wsjtxState_ = PlainLabel(this);
  wsjtxState_->setObjectName(QStringLiteral("wsjtxState"));
  wsjtxLabel_->setBuddy(wsjtxState_);
  clusterLabel_ = new QLabel(tr("Cluster:"), this);
  clusterState_ = PlainLabel(this);
  clusterState_->setObjectName(QStringLiteral("clusterState"));
  clusterLabel_->setBuddy(clusterState_);
  logState_ = PlainLabel(this);
  logState_->setObjectName(QStringLiteral("logState"));
  follow_ = new QCheckBox(tr("&Follow WSJT-X"), this);
  follow_->setObjectName(QStringLiteral("followWsjtx"));
  turnWithIt_ = new QCheckBox(tr("&Turn with it"), this);
  turnWithIt_->setObjectName(QStringLiteral("turnWithIt"));
  connect_ = new QPushButton(tr("&Connect"), this);
  connect_->setObjectName(QStringLiteral("connectCluster"));
  settings_ = new QPushButton(tr("&Settings..."), this);
}

void SpotsWindow::MakeFilters() {
  band_ = new QComboBox(this);
  band_->setObjectName(QStringLiteral("bandFilter"));
  // The first item's data is an empty text, which SetBand takes as every band.
  band_->addItem(tr("All bands"), QString());
  for (const std::string_view band : AmateurBandNames()) {
    const QString name = QString::fromLatin1(band.data(), static_cast<qsizetype>(band.size()));
    // Each band's item carries its name as data, the text the filter compares with an entry's
    // band.
    band_->addItem(name, name);
  }
  filter_ = new QLineEdit(this);
  filter_->setObjectName(QStringLiteral("textFilter"));
  filter_->setPlaceholderText(tr("call, entity, spotter or comment"));
  filter_->setClearButtonEnabled(true);
  neededOnly_ = new QCheckBox(tr("Needed onl&y"), this);
  neededOnly_->setObjectName(QStringLiteral("neededOnly"));
  sortColumn_ = new QComboBox(this);
  sortColumn_->setObjectName(QStringLiteral("sortColumn"));
  descending_ = new QCheckBox(tr("D&escending"), this);
  descending_->setObjectName(QStringLiteral("descending"));
}

void SpotsWindow::MakeTable() {
  shown_ = new SpotFilterModel(hub_->List(), this);
  for (int column = 0; column < SpotListModel::kColumnCount; ++column) {
    // The sort box lists the columns in the model's order, so its index is the column number that
    // SortBy and ShowSortOrder pass.
    sortColumn_->addItem(shown_->headerData(column, Qt::Horizontal).toString());
  }
  table_ = new SpotTable(this);
  table_->setObjectName(QStringLiteral("spotTable"));
  table_->setAccessibleName(tr("Spots"));
  table_->setModel(shown_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  // Every change of the header's sort indicator, by a click or by sortByColumn, updates the sort
  // box, the Descending box and the table's description.
  connect(table_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
          &SpotsWindow::ShowSortOrder);
  table_->setSortingEnabled(true);
  // Newest first to begin with: the time column sorts by each entry's arrival sequence.
  table_->sortByColumn(SpotListModel::kTimeColumn, Qt::DescendingOrder);
  ShowSortOrder(SpotListModel::kTimeColumn, Qt::DescendingOrder);  // the header's own first order
  table_->verticalHeader()->hide();
  // Fixed row heights: the view never measures 2,000 rows' texts.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // One line of the window's font plus 4 pixels.
  table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  table_->horizontalHeader()->setStretchLastSection(true);
  const QFontMetrics cellMetrics(table_->font());
  const QFontMetrics headerMetrics(table_->horizontalHeader()->font());
  for (const auto& sample : kColumnSamples) {
    const QString header = shown_->headerData(sample.column, Qt::Horizontal).toString();
    // A column's width is the wider of its sample and its header, plus kColumnPadding: a sample 60
    // pixels wide under a header 70 wide gives 84.
    table_->setColumnWidth(sample.column,
                           std::max(cellMetrics.horizontalAdvance(QLatin1String(sample.sample)),
                                    headerMetrics.horizontalAdvance(header)) +
                               kColumnPadding);
  }
  // Starting from the width just set, so the entity column is never narrower than its sample or
  // its header.
  int entityWidth = table_->columnWidth(SpotListModel::kEntityColumn);
  for (const char* name : kLongestEntityNames) {
    entityWidth =
        std::max(entityWidth, cellMetrics.horizontalAdvance(QLatin1String(name)) + kColumnPadding);
  }
  table_->setColumnWidth(SpotListModel::kEntityColumn, entityWidth);
  // The window sees the table's key presses first, so that Enter and Space act on the current spot
  // (eventFilter).
  table_->installEventFilter(this);
}

void SpotsWindow::MakeClusterConsole() {
  console_ = new QPlainTextEdit(this);
  console_->setObjectName(QStringLiteral("clusterConsole"));
  console_->setAccessibleName(tr("Cluster text"));
  console_->setReadOnly(true);
  // Only the last kClusterConsoleLines lines are kept; the oldest go as new text comes.
  console_->setMaximumBlockCount(kClusterConsoleLines);
  // Four lines of the window's font, plus 12 pixels for the frame and margins.
  console_->setFixedHeight(fontMetrics().lineSpacing() * kConsoleHeightLines + 12);
  command_ = new QLineEdit(this);
  command_->setObjectName(QStringLiteral("clusterCommand"));
  command_->setPlaceholderText(tr("a command to the cluster, such as sh/dx 20"));
  send_ = new QPushButton(tr("Se&nd"), this);
  // The program's control when one was given to the window.
  if (antenna_ == nullptr) antenna_ = new AntennaControl(this);
  antennaState_ = PlainLabel(this);
  antennaState_->setObjectName(QStringLiteral("antennaState"));
}

void SpotsWindow::LayOut() {
  auto* wsjtxRow = new QHBoxLayout;
  wsjtxRow->addWidget(wsjtxLabel_);
  // The state text takes the row's spare width; the boxes and buttons keep their own.
  wsjtxRow->addWidget(wsjtxState_, 1);
  wsjtxRow->addWidget(follow_);
  wsjtxRow->addWidget(turnWithIt_);
  auto* clusterRow = new QHBoxLayout;
  clusterRow->addWidget(clusterLabel_);
  clusterRow->addWidget(clusterState_, 1);
  clusterRow->addWidget(connect_);
  clusterRow->addWidget(settings_);
  auto* filterRow = new QHBoxLayout;
  auto* bandLabel = new QLabel(tr("&Band:"), this);
  bandLabel->setBuddy(band_);
  auto* filterLabel = new QLabel(tr("F&ilter:"), this);
  filterLabel->setBuddy(filter_);
  filterRow->addWidget(bandLabel);
  filterRow->addWidget(band_);
  filterRow->addWidget(filterLabel);
  filterRow->addWidget(filter_, 1);
  filterRow->addWidget(neededOnly_);
  auto* sortLabel = new QLabel(tr("So&rt by:"), this);
  sortLabel->setBuddy(sortColumn_);
  filterRow->addWidget(sortLabel);
  filterRow->addWidget(sortColumn_);
  filterRow->addWidget(descending_);
  auto* commandRow = new QHBoxLayout;
  auto* commandLabel = new QLabel(tr("C&ommand:"), this);
  commandLabel->setBuddy(command_);
  commandRow->addWidget(commandLabel);
  commandRow->addWidget(command_, 1);
  commandRow->addWidget(send_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ctyProblem_);
  layout->addLayout(wsjtxRow);
  layout->addLayout(clusterRow);
  layout->addWidget(logState_);
  layout->addLayout(filterRow);
  // Only the table grows with the window's height; the console's height is fixed.
  layout->addWidget(table_, 1);
  layout->addWidget(console_);
  layout->addLayout(commandRow);
  layout->addWidget(antennaState_);
  resize(kInitialWidth, kInitialHeight);
}

void SpotsWindow::ConnectControls() {
  connect(band_, &QComboBox::currentIndexChanged, this,
          [this] { shown_->SetBand(band_->currentData().toString()); });
  // The filter runs on each keystroke; SetText trims and skips a text it already has, so typing
  // spaces alone changes nothing.
  connect(filter_, &QLineEdit::textChanged, shown_, &SpotFilterModel::SetText);
  connect(neededOnly_, &QCheckBox::toggled, shown_, &SpotFilterModel::SetNeededOnly);
  connect(hub_, &LiveHub::logChanged, this, &SpotsWindow::ShowLogState);
  connect(table_, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& index) { hub_->ShowTargetOf(shown_->Entry(index.row())); });
  connect(table_, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { hub_->TurnToward(shown_->Entry(index.row())); });
  connect(follow_, &QCheckBox::toggled, this,
          [this](bool follow) { ReportUnsaved(hub_->SetFollow(follow)); });
  connect(turnWithIt_, &QCheckBox::toggled, this,
          [this](bool turn) { ReportUnsaved(hub_->SetTurnWithIt(turn)); });
  connect(connect_, &QPushButton::clicked, this, &SpotsWindow::ConnectOrDisconnect);
  connect(settings_, &QPushButton::clicked, this, &SpotsWindow::EditSettings);
  connect(command_, &QLineEdit::returnPressed, this, &SpotsWindow::SendCommand);
  connect(send_, &QPushButton::clicked, this, &SpotsWindow::SendCommand);
  connect(hub_, &LiveHub::wsjtxChanged, this, &SpotsWindow::ShowWsjtxState);
  connect(hub_->Cluster(), &ClusterClient::stateChanged, this, &SpotsWindow::ShowClusterState);
  connect(hub_, &LiveHub::clusterText, console_, &QPlainTextEdit::appendPlainText);
  connect(hub_, &LiveHub::turnTo, this,
          [this](int heading) { antenna_->Turn(heading, LoadRotatorAddress()); });
  // activated comes only from the user's choice, not from ShowSortOrder's setCurrentIndex, so
  // updating the box never sorts again.
  connect(sortColumn_, &QComboBox::activated, this, &SpotsWindow::SortBy);
  // clicked, not toggled, for the same reason: setChecked in ShowSortOrder emits no clicked.
  connect(descending_, &QCheckBox::clicked, this, [this](bool descending) {
    table_->sortByColumn(sortColumn_->currentIndex(),
                         descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  });
  // The line shows the antenna's state after a turn from any window.
  connect(antenna_, &AntennaControl::turnAsked, this, [this] { ShowTurnState(false); });
  connect(antenna_, &AntennaControl::turned, this, [this] { ShowTurnState(false); });
  // Only a failed turn is announced as a failure.
  connect(antenna_, &AntennaControl::turnFailed, this, [this] { ShowTurnState(true); });
  // The line shows the antenna's state once at the start, before any turn.
  ShowTurnState(false);
  connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
          [this] { RequestHelp(this, kHelpSpotsKeyword); });
  for (const QKeySequence& keys :
       {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
  }
}

void SpotsWindow::ShowTurnState(bool failed) {
  ShowLine(antennaState_, tr("Antenna"), antenna_->TurnState(),
           failed ? Announcement::kFailure : Announcement::kChange);
}

void SpotsWindow::SortBy(int column) {
  // A column chosen in the box starts in its first order; the header's signal then updates the box
  // and the description.
  table_->sortByColumn(column, FirstOrder(column));
}

void SpotsWindow::ShowSortOrder(int column, Qt::SortOrder order) {
  // The box's indices are the column numbers, as MakeTable filled it in column order.
  sortColumn_->setCurrentIndex(column);
  descending_->setChecked(order == Qt::DescendingOrder);
  table_->setAccessibleDescription(
      tr("Sorted by %1, %2. Enter turns the antenna toward the spot, Space shows it on the map.")
          .arg(shown_->headerData(column, Qt::Horizontal).toString(), OrderText(column, order)));
}

SpotsWindow::~SpotsWindow() = default;

void SpotsWindow::ShowLogState() {
  const QString state = hub_->Log()->State();
  ShowLine(logState_, tr("Log"), state);
  // The log line is hidden while the log has nothing to say.
  logState_->setVisible(!state.isEmpty());
}

void SpotsWindow::EditSettings() {
  SpotsSettingsDialog dialog(hub_->WsjtxSetup(), hub_->ClusterSetup(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  const WsjtxSettings wsjtx = dialog.Wsjtx();
  // A reference into the hub's settings, compared before ChangeWsjtx runs.
  const WsjtxSettings& before = hub_->WsjtxSetup();
  // WSJT-X is set up again when its address, port or group changed, or when it is not listening,
  // so OK with the same settings retries a failed listen; the other fields alone never trigger it.
  if (wsjtx.address != before.address || wsjtx.port != before.port ||
      wsjtx.multicastGroup != before.multicastGroup || !hub_->Wsjtx()->IsListening()) {
    ReportUnsaved(hub_->ChangeWsjtx(wsjtx));
  }
  const ClusterSettings cluster = dialog.Cluster();
  // The cluster changes only for a new address or login; OK with both unchanged leaves the session
  // as it is.
  if (cluster.address != hub_->ClusterSetup().address ||
      cluster.login != hub_->ClusterSetup().login) {
    ReportUnsaved(hub_->ChangeCluster(cluster));
  }
}

void SpotsWindow::ReportUnsaved(const Result<void>& saved) {
  // A successful save says nothing; only a failure reaches the console.
  if (saved) return;
  console_->appendPlainText(
      tr("The settings are in force but could not be saved in the settings file: %1.")
          .arg(QString::fromStdString(saved.error().message)));
}

bool SpotsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QModelIndex current = table_->currentIndex();
    // Only bare keys on a current cell; with a modifier, or no current cell, the key goes on to
    // the table as usual.
    if (current.isValid() && key->modifiers() == Qt::NoModifier) {
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        hub_->TurnToward(shown_->Entry(current.row()));
        // Returning true consumes the key, so the table does not also act on it.
        return true;
      }
      if (key->key() == Qt::Key_Space) {
        hub_->ShowTargetOf(shown_->Entry(current.row()));
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void SpotsWindow::ShowWsjtxState() {
  QString text = hub_->Wsjtx()->StateText();
  if (!hub_->WsjtxTarget().isEmpty()) text += tr("; working %1").arg(hub_->WsjtxTarget());
  // An unchanged text is neither set nor announced again, so a repeated signal does not repeat a
  // failure.
  if (text == wsjtxState_->text()) return;
  ShowLine(wsjtxState_, tr("WSJT-X"), text,
           hub_->Wsjtx()->IsListening() ? Announcement::kChange : Announcement::kFailure);
}

void SpotsWindow::ShowClusterState() {
  const bool off = hub_->Cluster()->CurrentPhase() == ClusterClient::Phase::kOff;
  QString text = hub_->Cluster()->StateText();
  // Off with no address set: the line says what to set instead of the client's own text.
  if (off && hub_->ClusterSetup().address.empty()) {
    text = tr("No cluster set: give its address and your login call under Settings.");
  }
  // The cluster waits for the next attempt after a failure, which the text says.
  const bool failed = hub_->Cluster()->CurrentPhase() == ClusterClient::Phase::kReconnecting;
  ShowLine(clusterState_, tr("Cluster"), text,
           failed ? Announcement::kFailure : Announcement::kChange);
  // The button reads Disconnect in every phase but off, reconnecting included, as
  // ConnectOrDisconnect disconnects in each of them.
  connect_->setText(off ? tr("&Connect") : tr("&Disconnect"));
}

void SpotsWindow::ConnectOrDisconnect() {
  if (hub_->Cluster()->CurrentPhase() != ClusterClient::Phase::kOff) {
    hub_->DisconnectCluster();
  } else if (!hub_->ConnectCluster()) {
    EditSettings();
  }
  // The state is shown at once, not only when the client signals a change.
  ShowClusterState();
}

void SpotsWindow::SendCommand() {
  const QString command = command_->text().trimmed();
  if (command.isEmpty()) return;
  // A command not sent stays in the field so it can be sent again once logged in; a sent one is
  // echoed after "> " and the field is cleared.
  if (!hub_->SendClusterCommand(command)) {
    console_->appendPlainText(tr("Not sent (not connected and logged in): %1").arg(command));
    return;
  }
  console_->appendPlainText(QStringLiteral("> ") + command);
  command_->clear();
}

}  // namespace bazvik
