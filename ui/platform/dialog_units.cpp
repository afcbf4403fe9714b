// SPDX-License-Identifier: MIT
#include "ui/platform/dialog_units.h"

#include <QApplication>
#include <QFontMetrics>

namespace bazvik::platform {

namespace {

constexpr int kLettersMeasured = 52;  // A-Z and a-z

// value * numerator / denominator, rounded half away from zero, in integers.
int MulDiv(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : -((-product + half) / denominator));
}

}  // namespace

DialogBaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // (total / 26 + 1) / 2 is the total over 52 rounded to the nearest whole pixel.
  const int average = (letters / (kLettersMeasured / 2) + 1) / 2;
  return DialogBaseUnits{average, metrics.height()};
}

QRect DialogUnitsToPixels(const DialogBaseUnits& base, int x, int y, int cx, int cy) {
  return QRect(MulDiv(x, base.width, kHorizontalUnitsPerCharacter),
               MulDiv(y, base.height, kVerticalUnitsPerCharacter),
               MulDiv(cx, base.width, kHorizontalUnitsPerCharacter),
               MulDiv(cy, base.height, kVerticalUnitsPerCharacter));
}

QFont SystemDialogFont() {
  return QApplication::font();
}

}  // namespace bazvik::platform
