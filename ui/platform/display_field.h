// SPDX-License-Identifier: MIT
// The display field: a bordered static control that shows a result (the main window's country,
// zone, heading and distance). To the eye a label; to assistive technology a read-only text field
// with a name of its own (its label's, given by the dialog window) whose value and text are what
// it shows, so that a screen reader reads both and hears when the text changes. Made by the
// window classes for bordered "static" controls.
#pragma once

#include <QLabel>

namespace bazvik::platform {

class DisplayField : public QLabel {
  Q_OBJECT

 public:
  explicit DisplayField(QWidget* parent);

  // Shows `text` and, when it differs from what was shown, tells assistive technology.
  void ShowText(const QString& text);
};

}  // namespace bazvik::platform
