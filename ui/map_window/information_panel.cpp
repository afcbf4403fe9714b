// SPDX-License-Identifier: MIT
#include "ui/map_window/information_panel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bazvik {

namespace {

constexpr int kFieldCharacters = 28;  // the widest text a field shows whole, in average characters

}  // namespace

InformationPanel::InformationPanel(QWidget* parent) : QWidget(parent) {
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  for (std::size_t i = 0; i < kPanelFieldCount; ++i) {
    const QString name = QString::fromUtf8(kPanelFieldNames[i]);
    // The label is made first: assistive technology lists children in the order they were
    // made (their stacking order), and reads the label before its field.
    auto* label = new QLabel(name + QLatin1Char(':'), this);
    auto* field = new QLineEdit(this);
    field->setReadOnly(true);
    field->setFrame(false);
    field->setFocusPolicy(Qt::TabFocus);
    field->setAccessibleName(name);
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * kFieldCharacters);
    // A read-only field on the window's own ground, so that it reads as shown text.
    field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    label->setBuddy(field);
    form->addRow(label, field);
    fields_[i] = field;
  }

  shortPathButton_ = new QPushButton(QStringLiteral("Turn to &short path"), this);
  longPathButton_ = new QPushButton(QStringLiteral("Turn to &long path"), this);
  shortPathButton_->setEnabled(false);
  longPathButton_->setEnabled(false);
  connect(shortPathButton_, &QPushButton::clicked, this, &InformationPanel::turnShortPathRequested);
  connect(longPathButton_, &QPushButton::clicked, this, &InformationPanel::turnLongPathRequested);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(shortPathButton_);
  buttons->addWidget(longPathButton_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  layout->addStretch(1);
}

void InformationPanel::Show(const PanelTexts& texts) {
  for (std::size_t i = 0; i < kPanelFieldCount; ++i) {
    const QString text = QString::fromStdString(texts[i]);
    if (fields_[i]->text() != text) {
      fields_[i]->setText(text);
      fields_[i]->setCursorPosition(0);
    }
  }
  const bool hasTarget = !texts[static_cast<std::size_t>(PanelField::kShortPath)].empty();
  shortPathButton_->setEnabled(hasTarget);
  longPathButton_->setEnabled(hasTarget);
}

}  // namespace bazvik
