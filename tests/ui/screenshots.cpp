// SPDX-License-Identifier: MIT
// bazvik_screenshots: draws the main window with a prefix typed, its system menu with Turn Antenna
// chosen, the home location dialog, the About box, the rotator address dialog, the Spots window
// (fed by a cluster of its own on loopback and WSJT-X datagrams) and the map window with "vk6"
// typed (at a fixed instant) into PNG files, offscreen, on the reference files and the cty.dat of
// the current folder, the built-in home location and rotctld's default address, so that a person
// can look at the windows without a desktop. With BAZVIK_DARK_PALETTE set, under a dark desktop
// palette (tests/ui/dark_palette.h).
//   bazvik_screenshots [OUT_DIR [PREFIX]]     (defaults: the current folder, "dl")
// scripts/screenshots runs it in data/.
#include <QApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTime>
#include <QTimer>
#include <QUdpSocket>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "core/country_table.h"
#include "core/home_location.h"
#include "core/prefix_table.h"
#include "core/private_profile.h"
#include "cty/cty_file.h"
#include "live/live_settings.h"
#include "log/adif_reader.h"
#include "log/entity_marks.h"
#include "log/log_settings.h"
#include "log/qso_log.h"
#include "tests/ui/dark_palette.h"
#include "ui/bazvik_application.h"
#include "ui/main_window.h"
#include "ui/map_window/map_window.h"
#include "ui/platform/custom_controls.h"
#include "ui/platform/dialog_window.h"
#include "ui/platform/window_classes.h"
#include "ui/platform/window_functions.h"
#include "ui/rotator_address_dialog.h"
#include "ui/spots_window/live_hub.h"
#include "ui/spots_window/spot_list_model.h"
#include "ui/spots_window/spots_window.h"

using namespace bazvik;            // NOLINT(google-build-using-namespace)
using namespace bazvik::platform;  // NOLINT(google-build-using-namespace)

namespace {

constexpr int kCaptionHeight = 24;  // pixels of the drawn title bar
constexpr int kCaptionIcon = 16;
constexpr QRgb kCaptionColour = 0xFF3A4A5E;
constexpr QRgb kFrameColour = 0xFF2A3440;
constexpr QRgb kDesktopColour = 0xFFD8DCE0;
// The map window's size in its picture, pixels.
const QSize kMapWindowPictureSize(900, 600);

// Where the right click that opens the system menu falls in the main window, pixels.
constexpr QPoint kMenuClick{48, 30};

// The window's client area under a plain title bar with its icon and caption, as a desktop
// would frame it; the offscreen platform draws no frames of its own.
QPixmap Framed(QWidget* window) {
  const QPixmap client = window->grab();
  const QSize clientSize = client.deviceIndependentSize().toSize();
  QPixmap framed(QSize(clientSize.width() + 2, clientSize.height() + kCaptionHeight + 1) *
                 client.devicePixelRatio());
  framed.setDevicePixelRatio(client.devicePixelRatio());
  framed.fill(QColor(kFrameColour));
  QPainter painter(&framed);
  painter.fillRect(QRect(1, 1, clientSize.width(), kCaptionHeight - 1), QColor(kCaptionColour));
  const QIcon icon = window->windowIcon();
  int textLeft = 8;
  if (!icon.isNull()) {
    painter.drawPixmap(6, (kCaptionHeight - kCaptionIcon) / 2,
                       icon.pixmap(kCaptionIcon, kCaptionIcon));
    textLeft = 6 + kCaptionIcon + 6;
  }
  QFont font = window->font();
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(textLeft, 0, clientSize.width() - textLeft, kCaptionHeight),
                   Qt::AlignVCenter | Qt::AlignLeft, window->windowTitle());
  painter.drawPixmap(1, kCaptionHeight, client);
  return framed;
}

bool Save(QWidget* window, const QString& path) {
  const bool saved = Framed(window).save(path, "PNG");
  std::printf("%s %s\n", saved ? "wrote" : "cannot write", qPrintable(path));
  return saved;
}

DialogWindow* OpenDialog(const char* templateName) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* window = qobject_cast<DialogWindow*>(top);
    if (window != nullptr && window->isVisible() && window->TemplateName() == templateName)
      return window;
  }
  return nullptr;
}

// Opens a dialog by the main window's system-menu command and saves its picture.
bool SaveModal(QWidget* mainWindow, std::uint32_t command, const char* templateName,
               const QString& path) {
  bool saved = false;
  QTimer::singleShot(0, qApp, [&] {
    if (DialogWindow* dialog = OpenDialog(templateName)) {
      saved = Save(dialog, path);
      dialog->done(IDCANCEL);
    }
  });
  SendMessage(mainWindow, WM_SYSCOMMAND, command);
  return saved;
}

// Opens the main window's system menu by a right click, with Turn Antenna highlighted, and saves
// the window with the menu over it.
bool SaveSystemMenu(DialogWindow* window, const QString& path) {
  bool saved = false;
  QTimer::singleShot(0, qApp, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    for (QAction* action : menu->actions()) {
      if (action->text() == QLatin1String("&Turn Antenna")) menu->setActiveAction(action);
    }
    QApplication::processEvents();
    const QPixmap framed = Framed(window);
    const QPixmap popup = menu->grab();
    // The frame's client area begins one pixel in and below the title bar.
    const QPoint menuAt =
        menu->pos() - window->mapToGlobal(QPoint(0, 0)) + QPoint(1, kCaptionHeight);
    const QRect all = QRect(QPoint(0, 0), framed.deviceIndependentSize().toSize())
                          .united(QRect(menuAt, popup.deviceIndependentSize().toSize()))
                          .adjusted(0, 0, 8, 8);
    QPixmap picture(all.size() * framed.devicePixelRatio());
    picture.setDevicePixelRatio(framed.devicePixelRatio());
    picture.fill(QColor(kDesktopColour));
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, framed);
    painter.drawPixmap(menuAt, popup);
    painter.end();
    saved = picture.save(path, "PNG");
    std::printf("%s %s\n", saved ? "wrote" : "cannot write", qPrintable(path));
    window->CloseSystemMenu();
  });
  window->ShowSystemMenu(window->mapToGlobal(kMenuClick));
  return saved;
}

// Runs the rotator address dialog over the main window, as Turn Antenna does when the rotator
// cannot be reached, and saves its picture.
bool SaveRotatorAddressDialog(MainWindow* mainWindow, const QString& path) {
  bool saved = false;
  QTimer::singleShot(0, qApp, [&] {
    if (DialogWindow* dialog = OpenDialog(kRotatorAddressTemplate)) {
      saved = Save(dialog, path);
      dialog->done(IDCANCEL);
    }
  });
  RotatorAddressDialog(mainWindow, kRotatorAddressTemplate).Execute();
  return saved;
}

// WSJT-X's datagrams as it writes them (QDataStream, schema 3): a status with the station
// worked, and a decode.
QByteArray WsjtxDatagram(quint32 type, const std::function<void(QDataStream&)>& body) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_5_4);
  out << quint32{0xadbccbda} << quint32{3} << type << QByteArray("WSJT-X");
  body(out);
  return bytes;
}

QByteArray WsjtxStatus(const QByteArray& dxCall, const QByteArray& dxGrid) {
  return WsjtxDatagram(1, [&](QDataStream& out) {
    out << quint64{14074000} << QByteArray("FT8") << dxCall << QByteArray("-12")
        << QByteArray("FT8") << true << false << true << quint32{1234} << quint32{1500}
        << QByteArray("N0CALL") << QByteArray("DM04") << dxGrid;
  });
}

QByteArray WsjtxDecode(const QTime& time, qint32 snr, quint32 offsetHz, const QByteArray& message) {
  return WsjtxDatagram(2, [&](QDataStream& out) {
    out << true << time << snr << 0.1 << offsetHz << QByteArray("~") << message;
  });
}

// The Spots window on a cluster of its own on loopback, which sends a few spots of every form
// (one station three times), and on WSJT-X datagrams sent to it, with the station worked selected;
// cty.dat from the current folder.
bool SaveSpotsWindow(const QString& path) {
  const QTemporaryDir data;
  QDir(data.path()).mkpath(QStringLiteral("bazvik"));
  QFile::copy(QStringLiteral("cty.dat"), data.filePath(QStringLiteral("bazvik/cty.dat")));
  setenv("XDG_DATA_HOME", qPrintable(data.path()), 1);

  QTcpServer cluster;
  cluster.listen(QHostAddress::LocalHost, 0);
  QObject::connect(&cluster, &QTcpServer::newConnection, &cluster, [&cluster] {
    QTcpSocket* connection = cluster.nextPendingConnection();
    connection->write("Welcome to the example cluster\r\nPlease enter your call: ");
    QObject::connect(connection, &QTcpSocket::readyRead, connection, [connection] {
      connection->readAll();
      connection->write(
          "Hello N0CALL, this is the example cluster\r\n"
          "DX de W3LPL:     14025.0  VP8LP        CW 12 dB 25 WPM CQ             1210Z FN20\r\n"
          "DX de DL8LAS-#:   7012.5  ZS6ABC       CW 20 dB 24 WPM CQ             1212Z\r\n"
          "DX de JA1ABC:    21295.0  VK9XX        up 5 <b>QSX</b>                1214Z PM95\r\n"
          "DX de K1TTT:     28074.0  PY2XYZ       FT8 -10 dB                     1216Z FN32\r\n"
          "DX de G4ABC:     50313.0  CT1ABC       FT8 Es opening                 1218Z IO91\r\n"
          "DX de VK6ABC:    21295.5  VK9XX        up 5                           1220Z OF87\r\n"
          "DX de ZL2ABC:    21295.0  VK9XX        QSX up 5                       1222Z RE78\r\n");
    });
  });
  std::uint16_t port = 0;
  {
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    port = probe.localPort();
  }
  WsjtxSettings wsjtx;
  wsjtx.port = port;
  (void)SaveWsjtxSettings(wsjtx);
  (void)SaveClusterSettings({"127.0.0.1:" + std::to_string(cluster.serverPort()), "N0CALL"});
  // A small log, so that the Need column shows each of its kinds.
  QFile log(data.filePath(QStringLiteral("log.adi")));
  log.open(QIODevice::WriteOnly);
  log.write(
      "<ADIF_VER:5>3.1.4<EOH>\n"
      "<CALL:6>JA1ABC<DXCC:3>339<BAND:3>20M<MODE:3>FT8<LOTW_QSL_RCVD:1>Y<EOR>\n"
      "<CALL:4>W1AW<DXCC:3>291<BAND:3>20M<MODE:3>FT8<QSL_RCVD:1>Y<EOR>\n"
      "<CALL:6>ZS6XYZ<DXCC:3>462<BAND:3>20M<MODE:2>CW<LOTW_QSL_RCVD:1>Y<EOR>\n"
      "<CALL:6>PY2ABC<DXCC:3>108<BAND:3>10M<MODE:3>SSB<QSL_RCVD:1>Y<EOR>\n"
      "<CALL:6>CT1XYZ<DXCC:3>272<BAND:2>6M<MODE:3>FT8<EOR>\n");
  log.close();
  WritePrivateProfileString(kLogSection, "File1", log.fileName().toStdString(), kSettingsFileName);

  SpotsWindow window(ProgramHomeLocation());
  window.show();
  QUdpSocket sender;
  for (const QByteArray& datagram :
       {WsjtxStatus("", ""), WsjtxDecode(QTime(12, 19, 45), -7, 1210, "CQ DX JA1XYZ PM95"),
        WsjtxDecode(QTime(12, 20, 0), -15, 2020, "CQ VP8LP GD18"),
        WsjtxDecode(QTime(12, 20, 0), 3, 640, "CQ POTA W1AW FN31"),
        WsjtxStatus("JA1XYZ", "PM95")}) {
    sender.writeDatagram(datagram, QHostAddress::LocalHost, port);
  }
  const QDeadlineTimer deadline(10000);
  const SpotListModel& list = *window.Hub()->List();
  // Eight rows, of which VK9XX's holds its three spots.
  const auto filled = [&] {
    int spots = 0;
    for (int row = 0; row < list.rowCount(); ++row) spots += list.Entry(row).count;
    return list.rowCount() == 8 && spots == 10;
  };
  while ((!filled() || !window.LogState()->text().startsWith(QStringLiteral("Log:"))) &&
         !deadline.hasExpired()) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  QApplication::processEvents();
  return Save(&window, path);
}

// Opens the map window by the main window's Map command with "vk6" typed, at a fixed instant and
// on the bundled cty.dat, and saves its picture.
bool SaveMapWindow(QWidget* mainWindow, const QString& path) {
  TheMapWindowSlots() = MapWindowSlots{
      [] { return std::vector<std::filesystem::path>{"cty.dat"}; },
      [] {
        return std::chrono::sys_days{std::chrono::year{2026} / 3 / 20} + std::chrono::hours{12};
      }};
  static_cast<QLineEdit*>(GetDlgItem(mainWindow, kPrefixFieldId))->setText(QStringLiteral("vk6"));
  SendMessage(mainWindow, WM_TIMER, kTickTimerId);
  SendMessage(mainWindow, WM_SYSCOMMAND, kMapCommand);
  MapWindow* map = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<MapWindow*>(top)) map = found;
  }
  if (map == nullptr) return false;
  map->resize(kMapWindowPictureSize);
  QApplication::processEvents();
  return Save(map, path);
}

// The same map window with the operator's log of a small example: each entity's mark by how far it
// stands, needed stations heard in the last minutes with their count by bearing on the rim, the
// sunset at one of them within the hour, and the target's need.
bool SaveMapNeeds(const QString& path) {
  MapWindow* map = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<MapWindow*>(top)) map = found;
  }
  Result<CtyFile> cty = ReadCtyFile("cty.dat");
  if (map == nullptr || !cty) return false;
  QsoLog log;
  AdifReader reader([&log](const AdifRecord& record) { log.Add(record, nullptr); });
  reader.Feed(
      "<CALL:6>JA1ABC<DXCC:3>339<BAND:3>20M<MODE:3>FT8<LOTW_QSL_RCVD:1>Y<EOR>\n"
      "<CALL:4>W1AW<DXCC:3>291<BAND:3>20M<MODE:3>FT8<QSL_RCVD:1>Y<EOR>\n"
      "<CALL:6>DL1ABC<DXCC:3>230<BAND:3>40M<MODE:2>CW<LOTW_QSL_RCVD:1>Y<EOR>\n"
      "<CALL:5>G4ABC<DXCC:3>223<BAND:3>20M<MODE:3>SSB<QSL_RCVD:1>Y<EOR>\n"
      "<CALL:5>VK6AA<DXCC:3>150<BAND:3>20M<MODE:3>FT8<LOTW_QSL_RCVD:1>Y<EOR>\n"
      "<CALL:6>ZS6XYZ<DXCC:3>462<BAND:3>20M<MODE:2>CW<LOTW_QSL_RCVD:1>Y<EOR>\n"
      "<CALL:6>PY2ABC<DXCC:3>108<BAND:3>10M<MODE:3>SSB<EOR>\n"
      "<CALL:5>XE1AA<DXCC:2>50<BAND:3>20M<MODE:3>FT8<EOR>\n"
      "<CALL:5>VE3AA<DXCC:1>1<BAND:3>40M<MODE:3>FT8<QSL_RCVD:1>Y<EOR>\n"
      "<CALL:6>CT1XYZ<DXCC:3>272<BAND:2>6M<MODE:3>FT8<EOR>\n");
  reader.Finish();
  const NeedIndex index(log);
  const auto heard = std::chrono::sys_days{std::chrono::year{2026} / 3 / 20} +
                     std::chrono::hours{12} - std::chrono::minutes{4};
  MapNeeds needs;
  needs.entities = EntityMarks(*cty, index);
  needs.heard = {{"4S7AB", {7.3, -80.6}, heard, NeedStatus::kNewOne},
                 {"VU2XYZ", {19, -73}, heard, NeedStatus::kNewOne},
                 {"ZS6ABC", {-26, -28}, heard, NeedStatus::kNewBand},
                 {"VP8LP", {-51.63, 58.72}, heard, NeedStatus::kNewOne},
                 {"PY2XYZ", {-23.5, 46.6}, heard, NeedStatus::kUnconfirmed}};
  needs.targetNeed = [](std::string_view) { return std::string("new band: 20 m CW"); };
  map->ShowNeeds(needs);
  QApplication::processEvents();
  return Save(map, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  if (std::getenv("BAZVIK_DARK_PALETTE") != nullptr) QApplication::setPalette(DarkDesktopPalette());
  const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
  const QString prefix = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("dl");
  out.mkpath(QStringLiteral("."));

  RouteThroughCustomControls();
  // The built-in home and an empty settings folder rather than the user's settings (the rotator
  // address), so that the pictures are the same anywhere.
  ProgramHomeLocation() = DefaultHomeLocation();
  const QTemporaryDir settings;
  setenv("XDG_CONFIG_HOME", qPrintable(settings.path()), 1);
  ShowTableLoad(LoadCountryTable());
  ShowTableLoad(LoadPrefixTable());
  auto* mainWindow = new MainWindow;
  mainWindow->SetDisposer([] {});
  const Result<QWidget*> created = mainWindow->Create();
  if (!created) {
    std::fprintf(stderr, "bazvik_screenshots: %s\n", created.error().message.c_str());
    return 1;
  }
  QWidget* window = *created;
  window->show();
  static_cast<QLineEdit*>(GetDlgItem(window, kPrefixFieldId))->setText(prefix);
  SendMessage(window, WM_TIMER, kTickTimerId);
  QApplication::processEvents();

  bool ok = Save(window, out.filePath(QStringLiteral("main-window.png")));
  ok &= SaveSystemMenu(static_cast<DialogWindow*>(window),
                       out.filePath(QStringLiteral("system-menu.png")));
  ok &= SaveModal(window, kSetLatLongCommand, kHomeLocationTemplate,
                  out.filePath(QStringLiteral("home-location-dialog.png")));
  ok &= SaveModal(window, kAboutCommand, kAboutBoxTemplate,
                  out.filePath(QStringLiteral("about-box.png")));
  ok &= SaveRotatorAddressDialog(mainWindow,
                                 out.filePath(QStringLiteral("rotator-address-dialog.png")));
  ok &= SaveSpotsWindow(out.filePath(QStringLiteral("spots-window.png")));
  ok &= SaveMapWindow(window, out.filePath(QStringLiteral("map-window.png")));
  ok &= SaveMapNeeds(out.filePath(QStringLiteral("map-needs.png")));
  delete mainWindow;
  return ok ? 0 : 1;
}
