// SPDX-License-Identifier: MIT
// A dark desktop palette, as a dark desktop theme gives the program: light text on dark grounds
// in every role. The contrast test of the windows forces it; bazvik_screenshots draws with it
// when BAZVIK_DARK_PALETTE is set.
#pragma once

#include <QApplication>
#include <QPalette>

namespace bazvik {

inline QPalette DarkDesktopPalette() {
  const QColor ground(0x2A, 0x2E, 0x32);
  const QColor field(0x1B, 0x1E, 0x20);
  const QColor text(0xFC, 0xFC, 0xFC);
  const QColor dimText(0x8A, 0x8F, 0x94);
  QPalette palette(text, ground, ground.lighter(140), ground.darker(140), ground.darker(115), text,
                   Qt::white, field, ground);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9));
  palette.setColor(QPalette::HighlightedText, text);
  palette.setColor(QPalette::PlaceholderText, dimText);
  palette.setColor(QPalette::AlternateBase, ground);
  palette.setColor(QPalette::ToolTipBase, ground);
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::Link, QColor(0x3D, 0xAE, 0xE9));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, dimText);
  }
  return palette;
}

// Puts `palette` in force for the whole application while it lives, as a change of the desktop's
// theme does, and the palette before it back afterwards.
class ScopedApplicationPalette {
 public:
  explicit ScopedApplicationPalette(const QPalette& palette) : before_(QApplication::palette()) {
    QApplication::setPalette(palette);
  }
  ~ScopedApplicationPalette() { QApplication::setPalette(before_); }
  ScopedApplicationPalette(const ScopedApplicationPalette&) = delete;
  ScopedApplicationPalette& operator=(const ScopedApplicationPalette&) = delete;

 private:
  QPalette before_;
};

}  // namespace bazvik
