// SPDX-License-Identifier: MIT
// Dialog units: the measure of dialog templates, a quarter of the dialog font's average character
// width across and an eighth of its character height down. The dialog factory turns template
// positions and sizes into pixels with it.
#pragma once

#include <QFont>
#include <QRect>

namespace bazvik::platform {

// Dialog units in one average character width across and in one character height down.
inline constexpr int kHorizontalUnitsPerCharacter = 4;
inline constexpr int kVerticalUnitsPerCharacter = 8;

struct DialogBaseUnits {
  int width = 0;   // pixels per 4 horizontal dialog units: the average character width
  int height = 0;  // pixels per 8 vertical dialog units: the character height
};

// The average width is measured over the 52 letters A-Z and a-z, rounded to the nearest pixel,
// as the classic platform measures a dialog font.
DialogBaseUnits BaseUnitsOf(const QFont& font);

// A rectangle in dialog units as pixels: each of the four values is scaled on its own and rounded
// to the nearest pixel, as the classic platform scales templates.
QRect DialogUnitsToPixels(const DialogBaseUnits& base, int x, int y, int cx, int cy);

// The font that dialogs without a FONT line use: the desktop's standard interface font.
QFont SystemDialogFont();

}  // namespace bazvik::platform
