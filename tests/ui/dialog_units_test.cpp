// SPDX-License-Identifier: MIT
// Dialog units to pixels, and a template window laid out in them.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "tests/ui/created_window.h"
#include "ui/platform/custom_controls.h"
#include "ui/platform/dialog.h"
#include "ui/platform/dialog_units.h"
#include "ui/platform/dialog_window.h"

using namespace bazvik;            // NOLINT(google-build-using-namespace)
using namespace bazvik::platform;  // NOLINT(google-build-using-namespace)

namespace {

// Pixels are x and cx times width / 4 and y and cy times height / 8, rounded to nearest; for
// example 36 * 8 / 4 = 72 and 2 * 16 / 8 = 4 in the first case.
TEST(DialogUnits, ScaleByAQuarterCharacterAcrossAndAnEighthDown) {
  struct Case {
    DialogBaseUnits base;
    int x, y, cx, cy;
    QRect pixels;
  };
  const Case cases[] = {
      // The classic system font: 8 by 16 pixels, so one unit is 2 pixels each way.
      {{8, 16}, 36, 2, 48, 12, QRect(72, 4, 96, 24)},
      {{8, 16}, 18, 18, 142, 69, QRect(36, 36, 284, 138)},
      // 7 by 15: 37 * 7 / 4 = 64.75 -> 65, 3 * 15 / 8 = 5.625 -> 6, 50 * 7 / 4 = 87.5 -> 88,
      // 1 * 15 / 8 = 1.875 -> 2.
      {{7, 15}, 37, 3, 50, 1, QRect(65, 6, 88, 2)},
      // Halves round away from zero on both sides: -2 * 7 / 4 = -3.5 -> -4.
      {{7, 15}, -2, 4, 2, 4, QRect(-4, 8, 4, 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.cx << "x" << c.cy);
    EXPECT_EQ(DialogUnitsToPixels(c.base, c.x, c.y, c.cx, c.cy), c.pixels);
  }
}

TEST(DialogUnits, BaseUnitsFollowTheFont) {
  QFont small = SystemDialogFont();
  small.setPixelSize(10);
  QFont large = small;
  large.setPixelSize(20);
  // Both fonts start from the system dialog font and differ only in pixel size, so wider and
  // taller base units show that the units are measured from the font.
  const DialogBaseUnits a = BaseUnitsOf(small);
  const DialogBaseUnits b = BaseUnitsOf(large);
  EXPECT_GT(a.width, 0);
  EXPECT_GT(b.width, a.width);
  EXPECT_GT(b.height, a.height);
}

TEST(DialogUnits, TemplateWindowIsLaidOutInItsUnits) {
  RouteThroughCustomControls();
  Dialog dialog(nullptr, "DIALOG_1");
  auto* window = qobject_cast<DialogWindow*>(CreatedWindow(dialog));
  ASSERT_NE(window, nullptr);
  const DialogBaseUnits base = window->BaseUnits();
  // The window's size is the template's 142 by 69 units at the window's own base units, and each
  // control's rectangle converts in the same way.
  EXPECT_EQ(window->size(), DialogUnitsToPixels(base, 0, 0, 142, 69).size());
  EXPECT_EQ(window->Control(101)->geometry(), DialogUnitsToPixels(base, 36, 2, 48, 12));
  EXPECT_EQ(window->Control(106)->geometry(), DialogUnitsToPixels(base, 90, 29, 50, 10));
}

TEST(DialogUnits, UnitsWidenUntilNoLabelIsCutAndNoFurther) {
  RouteThroughCustomControls();
  for (const char* name : {"DIALOG_1", "DIALOG_3", "DIALOG_4"}) {
    SCOPED_TRACE(name);
    Dialog dialog(nullptr, name);
    auto* window = qobject_cast<DialogWindow*>(CreatedWindow(dialog));
    ASSERT_NE(window, nullptr);
    // The font's own units are the least the window may use: width may be widened, height never.
    const DialogBaseUnits own = BaseUnitsOf(window->font());
    EXPECT_GE(window->BaseUnits().width, own.width);
    EXPECT_EQ(window->BaseUnits().height, own.height);
    // When no widening took place the width is already minimal, so the condition holds without any
    // label.
    bool someLabelIsTight = window->BaseUnits().width == own.width;
    for (QLabel* label : window->findChildren<QLabel*>()) {
      if (label->text().isEmpty()) continue;
      for (const QString& line : label->text().split(QLatin1Char('\n'))) {
        const int textWidth = label->fontMetrics().horizontalAdvance(line);
        EXPECT_LE(textWidth, label->contentsRect().width()) << line.toStdString();
        // One unit less would have cut this label: the widening went no further than needed.
        const int cx =
            (label->width() * 4 + window->BaseUnits().width / 2) / window->BaseUnits().width;
        // If this label's text would be wider than the label built at one less unit of base width,
        // the widening stopped at the first width that fits.
        if (textWidth >
            DialogUnitsToPixels({window->BaseUnits().width - 1, own.height}, 0, 0, cx, 0).width()) {
          someLabelIsTight = true;
        }
      }
    }
    EXPECT_TRUE(someLabelIsTight);
  }
}

}  // namespace
