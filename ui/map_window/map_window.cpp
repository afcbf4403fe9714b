// SPDX-License-Identifier: MIT
#include "ui/map_window/map_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <utility>

#include "core/great_circle.h"
#include "core/home_location.h"
#include "core/number_text.h"
#include "core/private_profile.h"
#include "datafolder/cty_loading.h"
#include "datafolder/cty_places.h"
#include "map/map_file.h"
#include "station/rotator_address.h"
#include "ui/antenna_control.h"
#include "ui/help_request.h"
#include "ui/help_topics.h"
#include "ui/map_window/information_panel.h"
#include "ui/map_window/map_view.h"

namespace bazvik {

namespace {

using std::chrono::sys_seconds;

constexpr std::size_t kPlaceValueRoom = 16;  // characters of a stored coordinate, with the end
constexpr int kSmallestWindowSide = 240;     // pixels: a stored size below this is not used
constexpr double kPointsPerInch = 72;        // a printed map is laid out in points

// The resolver of the newest cty.dat, or none with the reason in `read`.
std::unique_ptr<const CallResolver> LoadResolver(Result<void>& read) {
  Result<LoadedCty> loaded = ReadNewestCty(TheMapWindowSlots().ctyPlaces());
  if (!loaded) {
    read = loaded.error();
    return nullptr;
  }
  return std::make_unique<const CallResolver>(std::move(loaded->content));
}

std::optional<DxTimeZones> LoadZones() {
  Result<DxTimeZones> zones = DxTimeZones::Load();
  if (!zones) return std::nullopt;
  return std::move(zones).value();
}

std::optional<int> StoredNumber(std::string_view key) {
  const std::string text =
      GetPrivateProfileString(kMapWindowSection, key, "", kPlaceValueRoom, kSettingsFileName);
  if (text.empty()) return std::nullopt;
  const ParsedReal number = ParseReal(text);
  if (number.errorPosition != 0) return std::nullopt;
  return static_cast<int>(number.value);
}

// Where a saved map goes first: the desktop's pictures folder, else the home folder.
QString PictureFolder() {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  return !pictures.isEmpty() && QDir(pictures).exists() ? pictures : QDir::homePath();
}

}  // namespace

MapWindowSlots& TheMapWindowSlots() {
  static MapWindowSlots kept{DefaultCtyFiles, [] { return std::chrono::system_clock::now(); }};
  return kept;
}

MapWindow::MapWindow(const GeoPoint& home, AntennaControl* antenna)
    : finder_(LoadResolver(ctyRead_), LoadZones()) {
  setWindowTitle(QString::fromLatin1(kMapWindowTitle));
  // The program ends with its main window, which closes this one; closing this one ends nothing.
  setAttribute(Qt::WA_QuitOnClose, false);

  view_ = new MapView(this);
  panel_ = new InformationPanel(this);
  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  layout->addWidget(view_, 1);
  layout->addWidget(panel_, 0);
  setCentralWidget(central);

  // A fault of the cty.dat lasts as long as the window: it stays readable while the rotator's
  // and the files' messages come and go on the status line.
  ctyFault_ = new QLabel(this);
  ctyFault_->setVisible(false);
  statusBar()->addPermanentWidget(ctyFault_);
  pointer_ = new QLabel(this);
  ShowPointer(QString());
  statusBar()->addPermanentWidget(pointer_);

  // The program's antenna control when given (turns from every window are shown here), else one
  // of the window's own.
  antenna_ = antenna != nullptr ? antenna : new AntennaControl(this);
  const auto showTurn = [this] {
    MapScene scene = view_->Scene();
    scene.wantedHeading = antenna_->WantedHeading();
    view_->SetScene(scene);
    SayStatus(antenna_->TurnState());
  };
  connect(antenna_, &AntennaControl::turnAsked, this, showTurn);
  connect(antenna_, &AntennaControl::turned, this, showTurn);
  connect(antenna_, &AntennaControl::turnFailed, this, [this] {
    MapScene scene = view_->Scene();
    scene.wantedHeading = antenna_->WantedHeading();
    view_->SetScene(scene);
    // The latest turn failed (none waits): its text is an error that a rotator back clears.
    const bool latest = !antenna_->WantedHeading();
    if (latest) errorText_ = antenna_->TurnState();
    SayStatus(antenna_->TurnState(), latest ? Announcement::kFailure : Announcement::kChange);
  });
  connect(antenna_, &AntennaControl::headingRead, this, [this](double azimuth) {
    MapScene scene = view_->Scene();
    if (scene.rotatorHeading == azimuth) return;
    scene.rotatorHeading = azimuth;
    view_->SetScene(scene);
  });
  connect(antenna_, &AntennaControl::headingUnknown, this, [this] {
    MapScene scene = view_->Scene();
    if (!scene.rotatorHeading) return;
    scene.rotatorHeading.reset();
    view_->SetScene(scene);
  });
  connect(antenna_, &AntennaControl::rotatorLost, this,
          [this](const QString& address, const QString& reason) {
            MapScene scene = view_->Scene();
            scene.rotatorHeading.reset();
            view_->SetScene(scene);
            errorText_ =
                QStringLiteral("The rotator at %1 cannot be read: %2. Asking again now and then.")
                    .arg(address, reason);
            SayStatus(errorText_, Announcement::kFailure);
          });
  // The rotator answers again: the error it left on the status line goes.
  connect(antenna_, &AntennaControl::rotatorBack, this, [this] {
    if (!errorText_.isEmpty() && statusBar()->currentMessage() == errorText_) {
      statusBar()->clearMessage();
      statusBar()->setAccessibleDescription(QString());
    }
    errorText_.clear();
  });

  connect(view_, &MapView::pointedAt, this, [this](const GeoPoint& place) {
    ShowPointer(QString::fromStdString(PointText(home_, place)));
  });
  connect(view_, &MapView::pointedAway, this, [this] { ShowPointer(QString()); });
  connect(view_, &MapView::clickedAt, this,
          [this](const GeoPoint& place) { TurnTo(HeadingAndDistance(home_, place).heading); });
  connect(view_, &MapView::bearingMoved, this, [this](int bearing) {
    ShowPointer(QString::fromStdString(BearingText(bearing)));
    DescribeMap();
  });
  connect(view_, &MapView::bearingChosen, this, &MapWindow::TurnTo);
  connect(panel_, &InformationPanel::turnShortPathRequested, this, [this] {
    if (target_)
      TurnTo(ShortAndLongPath(home_, target_->position, DistanceUnit::kMiles).shortPath.heading);
  });
  connect(panel_, &InformationPanel::turnLongPathRequested, this, [this] {
    if (target_)
      TurnTo(ShortAndLongPath(home_, target_->position, DistanceUnit::kMiles).longPath.heading);
  });

  BuildMenus();
  if (!ctyRead_) {
    ctyFault_->setText(
        FoundNoCty(ctyRead_.error())
            ? QStringLiteral("No cty.dat found: the main window's answers place the target.")
            : QStringLiteral("The cty.dat cannot be used (%1): the main window's answers "
                             "place the target.")
                  .arg(QString::fromStdString(ctyRead_.error().message)));
    ctyFault_->setVisible(true);
  }

  minuteTimer_ = MakeWindowTimer(this, [this] {
    Refresh();
    ScheduleMinute();
  });
  SetHome(home);
  ScheduleMinute();
  RestorePlace();
  // A turn asked for before the window opened.
  if (!antenna_->TurnState().isEmpty()) showTurn();
  // The rotator is asked where the turns go: the saved address, or rotctld's default.
  antenna_->StartWatching([] { return std::optional<std::string>(LoadRotatorAddress()); });
}

MapWindow::~MapWindow() {
  if (isVisible()) SavePlace();
  // The program's control goes on turning for the other windows; nobody watches any more.
  if (antenna_->parent() != this) antenna_->StopWatching();
}

void MapWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("&Save Map As..."), QKeySequence::Save, this,
                  &MapWindow::ChooseSaveFile);
  file->addAction(QStringLiteral("&Print..."), QKeySequence::Print, this,
                  &MapWindow::ChoosePrinter);
  file->addSeparator();
  file->addAction(QStringLiteral("&Close"), QKeySequence::Close, this, &QWidget::close);
  QMenu* antenna = menuBar()->addMenu(QStringLiteral("&Antenna"));
  antenna->addAction(QStringLiteral("Turn to &Short Path"), panel_,
                     &InformationPanel::turnShortPathRequested);
  antenna->addAction(QStringLiteral("Turn to &Long Path"), panel_,
                     &InformationPanel::turnLongPathRequested);
  antenna->addSeparator();
  QAction* rotator =
      antenna->addAction(QStringLiteral("&Rotator..."), this, &MapWindow::rotatorAddressAsked);
  // The address in force, seen without opening the dialog: in the item's status tip.
  connect(antenna, &QMenu::aboutToShow, rotator, [rotator] {
    rotator->setStatusTip(QStringLiteral("The rotator daemon's address: %1")
                              .arg(QString::fromStdString(LoadRotatorAddress())));
  });
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->addAction(QStringLiteral("&Map Window"), QKeySequence::HelpContents, this,
                  [this] { RequestHelp(this, kHelpMapKeyword); });
}

void MapWindow::SetHome(const GeoPoint& home) {
  const bool moved = home.latitude != home_.latitude || home.longitude != home_.longitude;
  if (!moved && homeSet_) return;
  homeSet_ = true;
  home_ = home;
  homeZone_.reset();
  if (finder_.Zones() != nullptr) {
    Result<DxZone> zone = finder_.Zones()->ZoneAt(home_);
    if (zone) homeZone_ = std::move(zone).value();
  }
  Refresh();
}

void MapWindow::FollowTypedText(std::string_view text, const QueryResult& answer) {
  SetTarget(finder_.FromTypedText(text, answer));
}

bool MapWindow::ShowStation(std::string_view callsign, std::string_view locator) {
  std::optional<DxTarget> target = finder_.FromStation(callsign, locator, home_);
  if (!target) return false;
  SetTarget(std::move(target));
  return true;
}

void MapWindow::SetTarget(std::optional<DxTarget> target) {
  target_ = std::move(target);
  // A heading asked for belongs to the target it was asked for.
  MapScene scene = view_->Scene();
  scene.wantedHeading.reset();
  view_->SetScene(scene);
  Refresh();
}

sys_seconds MapWindow::Now() const {
  return std::chrono::floor<std::chrono::minutes>(TheMapWindowSlots().now());
}

void MapWindow::Refresh() {
  const sys_seconds now = Now();
  MapScene scene = view_->Scene();
  scene.home = home_;
  scene.instant = now;
  scene.target = target_ ? std::optional<GeoPoint>(target_->position) : std::nullopt;
  // The log's marks under the target: the entities, then the needed stations heard lately.
  scene.marks.clear();
  for (const EntityMark& mark : needs_.entities) {
    scene.marks.push_back(
        {mark.centre, mark.standing == EntityStanding::kConfirmed ? MapMarkKind::kConfirmed
                      : mark.standing == EntityStanding::kWorked  ? MapMarkKind::kWorked
                                                                  : MapMarkKind::kNotWorked});
  }
  const std::vector<HeardStation> needed = RecentlyNeeded(needs_.heard, now);
  for (const HeardStation& station : needed) {
    scene.marks.push_back({station.place, MapMarkKind::kNeededHeard});
  }
  scene.sectorCounts.clear();
  if (!needed.empty()) {
    const auto counts = CountBySector(needed, home_);
    scene.sectorCounts.assign(counts.begin(), counts.end());
  }
  view_->SetScene(scene);
  PanelTexts texts = DescribeTarget(target_, home_, homeZone_, now);
  if (target_ && needs_.targetNeed) {
    texts[static_cast<std::size_t>(PanelField::kNeed)] = needs_.targetNeed(target_->call);
  }
  if (const std::optional<SunsetSoon> sunset = SoonestSunset(needed, now)) {
    texts[static_cast<std::size_t>(PanelField::kNeededSunset)] = SunsetNoticeText(*sunset);
  }
  panel_->Show(texts);
  DescribeMap();
}

void MapWindow::ShowNeeds(MapNeeds needs) {
  needs_ = std::move(needs);
  Refresh();
}

void MapWindow::DescribeMap() {
  std::string text = SpokenMap(target_, home_, Now());
  if (const std::optional<int> bearing = view_->KeyBearing()) {
    text = SpokenBearing(*bearing) + "; " + text;
  }
  // Set only when it changed: a screen reader hears each setting, and the minute's refresh
  // mostly changes nothing.
  const QString described = QString::fromStdString(text);
  if (view_->accessibleDescription() != described) view_->setAccessibleDescription(described);
}

void MapWindow::ScheduleMinute() {
  const auto now = TheMapWindowSlots().now();
  const auto next = std::chrono::ceil<std::chrono::minutes>(now + std::chrono::milliseconds(1));
  minuteTimer_->Start(std::chrono::duration_cast<std::chrono::milliseconds>(next - now) +
                      kMinuteRefreshMargin);
}

MapScene MapWindow::TitledScene() const {
  MapScene scene = view_->Scene();
  scene.title = MapTitle(home_, Now(), target_ ? target_->Label() : std::string());
  return scene;
}

Result<void> MapWindow::SaveMap(const std::string& path) {
  const std::optional<MapFormat> format = MapFormatOfName(path);
  Result<void> written = Error{"'" + path + "' does not end in .png, .svg or .pdf"};
  if (format) {
    const MapScene scene = TitledScene();
    MapRenderer renderer;
    written = WriteMapFile(
        path, *format, kSavedMapSize,
        [&](QPainter& painter, const QRectF& bounds) { renderer.Paint(painter, bounds, scene); });
  }
  if (written) {
    SayStatus(QStringLiteral("Map saved as %1.").arg(QString::fromStdString(path)));
  } else {
    SayStatus(QStringLiteral("The map was not saved: %1.")
                  .arg(QString::fromStdString(written.error().message)),
              Announcement::kFailure);
  }
  return written;
}

void MapWindow::PrintMap(QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) {
    SayStatus(QStringLiteral("The map could not be printed."), Announcement::kFailure);
    return;
  }
  // The printer draws at its own resolution; the map is laid out in points, as in a saved PDF,
  // so that its text has the same size in points on every printer. The square of the map and
  // its title is as large as the printable area allows, and in its middle (the painter's origin
  // is the printable area's corner).
  const QSizeF area = printer.pageLayout().paintRect(QPageLayout::Point).size();
  const double side = std::min(area.width(), area.height());
  const double scale = static_cast<double>(printer.resolution()) / kPointsPerInch;
  painter.scale(scale, scale);
  const QRectF square((area.width() - side) / 2, (area.height() - side) / 2, side, side);
  MapRenderer renderer;
  renderer.Paint(painter, square, TitledScene());
  painter.end();
  SayStatus(QStringLiteral("Map sent to the printer."));
}

void MapWindow::ChooseSaveFile() {
  QString selected;
  QString name = QFileDialog::getSaveFileName(
      this, QStringLiteral("Save Map As"),
      QDir(PictureFolder()).filePath(QStringLiteral("bazvik-map.png")),
      QStringLiteral("PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)"), &selected);
  if (name.isEmpty()) return;
  if (!MapFormatOfName(name.toStdString())) {
    // No known ending: the one of the type chosen in the dialog.
    name += selected.contains(QStringLiteral("*.svg"))   ? QStringLiteral(".svg")
            : selected.contains(QStringLiteral("*.pdf")) ? QStringLiteral(".pdf")
                                                         : QStringLiteral(".png");
  }
  (void)SaveMap(name.toStdString());
}

void MapWindow::ChoosePrinter() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("Print Map"));
  if (dialog.exec() == QDialog::Accepted) PrintMap(printer);
}

void MapWindow::TurnTo(int azimuth) {
  // The needle and the status line follow from the control's turnAsked.
  antenna_->Turn(azimuth, LoadRotatorAddress());
}

void MapWindow::SayStatus(const QString& text, Announcement kind) {
  statusBar()->showMessage(text);
  Announce(statusBar(), text, kind);
}

void MapWindow::ShowPointer(const QString& text) {
  pointer_->setText(text);
  // Named with what it shows, so that a screen reader reads the readout, not only its name.
  pointer_->setAccessibleName(text.isEmpty() ? QStringLiteral("Pointer")
                                             : QStringLiteral("Pointer: ") + text);
}

void MapWindow::closeEvent(QCloseEvent* event) {
  SavePlace();
  QMainWindow::closeEvent(event);
}

void MapWindow::SavePlace() const {
  // The place of the frame, as move() takes it; the size of the window inside it, as resize().
  const QPoint place = frameGeometry().topLeft();
  const std::string leftText = std::to_string(place.x());
  const std::string topText = std::to_string(place.y());
  const std::string widthText = std::to_string(width());
  const std::string heightText = std::to_string(height());
  const ProfileEntry entries[] = {{kMapWindowLeftKey, leftText},
                                  {kMapWindowTopKey, topText},
                                  {kMapWindowWidthKey, widthText},
                                  {kMapWindowHeightKey, heightText}};
  // A place that cannot be kept is no reason to trouble the user: the next run starts afresh. The
  // reason goes to the log.
  if (const Result<void> kept = WriteProfileEntries(kMapWindowSection, entries, kSettingsFileName);
      !kept) {
    qWarning("The map window's place was not kept: %s", kept.error().message.c_str());
  }
}

void MapWindow::RestorePlace() {
  const std::optional<int> width = StoredNumber(kMapWindowWidthKey);
  const std::optional<int> height = StoredNumber(kMapWindowHeightKey);
  if (width && height && *width >= kSmallestWindowSide && *height >= kSmallestWindowSide) {
    resize(*width, *height);
  }
  const std::optional<int> left = StoredNumber(kMapWindowLeftKey);
  const std::optional<int> top = StoredNumber(kMapWindowTopKey);
  if (!left || !top) return;
  // Only a place where the window's corner can be seen on some screen.
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->availableGeometry().contains(QPoint(*left, *top))) {
      move(*left, *top);
      return;
    }
  }
}

}  // namespace bazvik
