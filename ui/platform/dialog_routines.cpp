// SPDX-License-Identifier: MIT
#include "ui/platform/dialog_routines.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QtGlobal>
#include <algorithm>

#include "ui/platform/dialog_window.h"
#include "ui/platform/latin1.h"
#include "ui/platform/platform_constants.h"

namespace bazvik::platform {

namespace {

// Title-bar buttons' worth of room beside a message box's caption: the window icon, close,
// and what a window manager adds (minimize, maximize, a menu).
constexpr int kCaptionButtonRoom = 5;

// The widest word a message box shows whole: 50 average characters, and at most a third of the
// screen, which the box's text may take. A longer word (a pasted text, a long name) is cut short
// in its middle so that it stays inside the box.
constexpr int kMessageWordMaxCharacters = 50;
constexpr int kMessageWordScreenShare = 3;

}  // namespace

namespace {

// Fills the routines that are empty with the platform's own.
DialogRoutines& WithPlatformDefaults(DialogRoutines& routines) {
  if (!routines.createDialog) routines.createDialog = PlainCreateDialog;
  if (!routines.dialogBox) routines.dialogBox = PlainDialogBox;
  if (!routines.messageBox) routines.messageBox = PlainMessageBox;
  return routines;
}

QMessageBox::Icon IconOf(std::uint32_t style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONSTOP:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONINFORMATION:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

int ModalRunsOver(const QWidget* parent) {
  const std::map<const QWidget*, int>& runs = ThePlatformState().modalRuns;
  const auto it = runs.find(parent);
  return it == runs.end() ? 0 : it->second;
}

DialogRoutines& PlatformRoutines() {
  return WithPlatformDefaults(ThePlatformState().platformRoutines);
}

DialogRoutines& LibraryRoutines() {
  return WithPlatformDefaults(ThePlatformState().libraryRoutines);
}

int PlatformMessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                       std::uint32_t style) {
  return PlatformRoutines().messageBox(owner, text, caption, style);
}

int MessageBox(QWidget* owner, std::string_view text, std::string_view caption,
               std::uint32_t style) {
  return LibraryRoutines().messageBox(owner, text, caption, style);
}

Result<QWidget*> PlainCreateDialog(const std::string& templateName, QWidget* parent,
                                   WindowObject* object) {
  Result<DialogWindow*> window = BuildDialogWindow(templateName, parent, object);
  if (!window) return window.error();
  return *window;
}

int PlainDialogBox(const std::string& templateName, QWidget* parent, WindowObject* object) {
  Result<DialogWindow*> built = BuildDialogWindow(templateName, parent, object);
  if (!built) {
    // The modal execution gives only the value a dialog ended with; why there was none goes to
    // the log.
    qWarning("The dialog %s cannot be opened: %s", templateName.c_str(),
             built.error().message.c_str());
    return -1;
  }
  QPointer<DialogWindow> window = *built;
  if (parent != nullptr) parent->setEnabled(false);
  // Qt disables a parent's child windows with it; the dialog itself stays usable.
  window->setEnabled(true);
  std::map<const QWidget*, int>& runs = ThePlatformState().modalRuns;
  ++runs[parent];
  const int result = window->exec();
  if (--runs[parent] == 0) runs.erase(parent);
  if (parent != nullptr) parent->setEnabled(true);
  // The owner takes the keyboard again, as it does when a modal dialog ends on the classic
  // platform; without a window manager nobody else would give it back.
  if (parent != nullptr && parent->isVisible()) parent->activateWindow();
  delete window.data();
  return result;
}

int PlainMessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                    std::uint32_t style) {
  return RunMessageBox(owner, text, caption, style, {});
}

QString ElideLongWords(const QString& text, const QFontMetrics& metrics) {
  int widest = metrics.averageCharWidth() * kMessageWordMaxCharacters;
  if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr)
    widest = std::min(widest, screen->availableGeometry().width() / kMessageWordScreenShare);
  QString elided;
  elided.reserve(text.size());
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = start;
    while (end < text.size() && !text[end].isSpace()) ++end;
    const QString word = text.mid(start, end - start);
    elided += metrics.horizontalAdvance(word) > widest
                  ? metrics.elidedText(word, Qt::ElideMiddle, widest)
                  : word;
    while (end < text.size() && text[end].isSpace()) elided += text[end++];
    start = end;
  }
  return elided;
}

void KeepCaptionWhole(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  // The title bar holds the caption beside the window icon and the close button; the window
  // manager's font is not known here, so the application's, set in bold, with a margin.
  QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
  titleFont.setBold(true);
  const int buttonSide = box.style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) +
                    kCaptionButtonRoom * buttonSide;
  // QMessageBox sizes itself from its layout in its show event, so the width goes in as room.
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

int RunMessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                  std::uint32_t style, const std::function<void(QMessageBox& box)>& dress) {
  QMessageBox box(owner);
  box.setWindowTitle(Latin1(caption));
  box.setText(ElideLongWords(Latin1(text), box.fontMetrics()));
  box.setTextFormat(Qt::PlainText);
  box.setIcon(IconOf(style));
  box.setStandardButtons(QMessageBox::Ok);
  if (dress) dress(box);
  KeepCaptionWhole(box);
  box.exec();
  return IDOK;
}

}  // namespace bazvik::platform
