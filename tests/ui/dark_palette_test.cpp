// SPDX-License-Identifier: MIT
// The windows under a dark desktop palette: every text the user reads must stand out from the
// ground it is drawn on, whatever the desktop's colours. Each text's ink is found by drawing the
// control once as it is and once with its text colours (palette and style sheet) made
// transparent; the contrast between the two at the ink's strongest pixel follows the WCAG formula
// and must reach 4.5:1.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextEdit>
#include <QTimer>
#include <cmath>
#include <memory>
#include <string>

#include "tests/support/scratch_folder.h"
#include "tests/ui/dark_palette.h"
#include "tests/ui/text_contrast.h"
#include "tests/ui/window_test_support.h"
#include "ui/home_location_dialog.h"
#include "ui/platform/custom_controls.h"
#include "ui/platform/help_viewer.h"
#include "ui/platform/latin1.h"
#include "ui/rotator_address_dialog.h"

using namespace bazvik;            // NOLINT(google-build-using-namespace)
using namespace bazvik::platform;  // NOLINT(google-build-using-namespace)

namespace {

bool ShowsText(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) return !label->text().isEmpty();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return !edit->text().isEmpty();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return !button->text().isEmpty();
  return qobject_cast<QAbstractItemView*>(widget) != nullptr ||
         qobject_cast<QTextEdit*>(widget) != nullptr;
}

// `widget` as its window shows it, on the ground that the window draws behind it.
QImage Drawn(QWidget* widget) {
  QWidget* window = widget->window();
  return window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())).toImage();
}

// The contrast of `widget`'s text with its ground, at the pixel where the text stands out most;
// 0 when no text is drawn at all.
double TextContrast(QWidget* widget) {
  const QImage shown = Drawn(widget);
  const QPalette before = widget->palette();
  QPalette hidden = before;
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                   QPalette::HighlightedText, QPalette::PlaceholderText}) {
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      hidden.setColor(group, role, Qt::transparent);
    }
  }
  // Under a style sheet, its rules give the text colour rather than the palette.
  const bool styled = widget->testAttribute(Qt::WA_StyleSheet);
  if (styled)
    widget->setStyleSheet(QStringLiteral("color: transparent; selection-color: transparent;"));
  widget->setPalette(hidden);
  const QImage bare = Drawn(widget);
  if (styled) widget->setStyleSheet(QString());
  widget->setPalette(before);
  double most = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (shown.pixel(x, y) != bare.pixel(x, y))
        most = std::max(most, ContrastRatio(shown.pixelColor(x, y), bare.pixelColor(x, y)));
    }
  }
  return most;
}

// Checks every enabled text control of `window`; WCAG sets no contrast for disabled controls.
void ExpectReadable(QWidget* window) {
  SCOPED_TRACE(window->windowTitle().toStdString());
  int checked = 0;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (!widget->isVisible() || !widget->isEnabled() || !ShowsText(widget)) continue;
    SCOPED_TRACE(std::string(widget->metaObject()->className()) + " " +
                 Latin1(ControlText(widget)).toStdString());
    EXPECT_GE(TextContrast(widget), kLeastTextContrast);
    ++checked;
  }
  EXPECT_GT(checked, 0) << "no text found";
}

class DarkPaletteTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    LoadTables();
  }
  ScopedApplicationPalette dark_{DarkDesktopPalette()};
};

TEST_F(DarkPaletteTest, TheMainWindowAndItsDialogsStayReadable) {
  OpenMainWindow();
  Type("g");
  Tick();
  ExpectReadable(mainHandle_);

  for (const auto& [templateName, command] :
       {std::pair{kHomeLocationTemplate, kSetLatLongCommand}, {kAboutBoxTemplate, kAboutCommand}}) {
    SCOPED_TRACE(templateName);
    CurrentScratchFolder folder;
    folder.Write("EDITION.TXT", "VER20250930\r\n");
    modalStepRan_ = false;
    WhileModal(templateName, [](DialogWindow* dialog) {
      ExpectReadable(dialog);
      SendMessage(dialog, WM_COMMAND, IDCANCEL);
    });
    SendMessage(mainHandle_, WM_SYSCOMMAND, command);
    EXPECT_TRUE(modalStepRan_);
  }

  modalStepRan_ = false;
  WhileModal(kRotatorAddressTemplate, [](DialogWindow* dialog) {
    ExpectReadable(dialog);
    SendMessage(dialog, WM_COMMAND, IDCANCEL);
  });
  ExecuteModal(std::make_unique<RotatorAddressDialog>(mainWindow_.get(), kRotatorAddressTemplate));
  EXPECT_TRUE(modalStepRan_);
}

TEST_F(DarkPaletteTest, TheMessageBoxAndTheHelpViewerStayReadable) {
  QTimer::singleShot(0, qApp, [] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    ExpectReadable(box);
    static_cast<QMessageBox*>(box)->accept();
  });
  BorMessageBox(nullptr, kSaveProblemText, kSaveProblemCaption, MB_OK);

  ScratchFolder folder;
  folder.Write("bazvik.hlp",
               "# Index\n@ Bazvik Index\nSee [[Setting Own Coords]].\n"
               "# Home\n@ Setting Own Coords\nLatitude positive north.\n");
  ASSERT_TRUE(ShowHelpTopicIn({QString::fromStdString(folder.path().string())}, nullptr,
                              "bazvik.hlp", "Bazvik Index"));
  ASSERT_NE(OpenHelpViewer(), nullptr);
  ExpectReadable(OpenHelpViewer());
  QuitHelp();
}

}  // namespace
