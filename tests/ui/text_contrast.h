// SPDX-License-Identifier: MIT
// The WCAG 2 contrast of two colours, and the least that normal text needs against its ground
// (level AA). The windows' palette tests and the Spots window's need colours measure with it.
#pragma once

#include <QColor>
#include <algorithm>
#include <cmath>

namespace bazvik {

inline constexpr double kLeastTextContrast = 4.5;

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
inline double RelativeLuminance(QColor colour) {
  const auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
         0.0722 * linear(colour.blueF());
}

// 1 (the same) to 21 (black on white), whichever colour is the lighter.
inline double ContrastRatio(QColor a, QColor b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace bazvik
