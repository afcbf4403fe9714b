// SPDX-License-Identifier: MIT
// bazvik_screenshots: draws the main window with a prefix typed, its system menu with Turn Antenna
// chosen, the home location dialog, the About box and the rotator address dialog into PNG files,
// offscreen, on the reference files of the current folder, the built-in home location and
// rotctld's default address, so that a person can look at the windows without a desktop. With
// BAZVIK_DARK_PALETTE set, under a dark desktop palette (tests/ui/dark_palette.h).
//   bazvik_screenshots [OUT_DIR [PREFIX]]     (defaults: the current folder, "dl")
// scripts/screenshots runs it in data/.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "core/country_table.h"
#include "core/prefix_table.h"
#include "tests/ui/dark_palette.h"
#include "ui/bazvik_application.h"
#include "ui/main_window.h"
#include "ui/platform/custom_controls.h"
#include "ui/platform/dialog_window.h"
#include "ui/platform/window_classes.h"
#include "ui/platform/window_functions.h"
#include "ui/rotator_address_dialog.h"

using namespace bazvik;            // NOLINT(google-build-using-namespace)
using namespace bazvik::platform;  // NOLINT(google-build-using-namespace)

namespace {

constexpr int kCaptionHeight = 24;  // pixels of the drawn title bar
constexpr int kCaptionIcon = 16;
constexpr QRgb kCaptionColour = 0xFF3A4A5E;
constexpr QRgb kFrameColour = 0xFF2A3440;
constexpr QRgb kDesktopColour = 0xFFD8DCE0;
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
    menu->setActiveAction(menu->actions().last());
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
  LoadCountryTable();
  LoadPrefixTable();
  auto* mainWindow = new MainWindow;
  mainWindow->SetDisposer([] {});
  QWidget* window = mainWindow->Create();
  if (window == nullptr) {
    std::fprintf(stderr, "bazvik_screenshots: %s\n", LastDialogError().c_str());
    return 1;
  }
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
  delete mainWindow;
  return ok ? 0 : 1;
}
