// SPDX-License-Identifier: MIT
#include "ui/platform/display_field.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>

namespace bazvik::platform {

namespace {

// A display field as assistive technology sees it: read-only text, named by its accessible name,
// its value the text shown. Qt's own interface for labels makes the accessible name replace the
// text, so a named result would be read as "Country" without the country.
class DisplayFieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit DisplayFieldAccessible(DisplayField* field)
      : QAccessibleWidget(field, QAccessible::EditableText) {}

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Value ? Shown() : QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // The text interface over the shown text, which has no cursor and no selection.
  void selection(int /*index*/, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int /*start*/, int /*end*/) override {}
  void removeSelection(int /*index*/) override {}
  void setSelection(int /*index*/, int /*start*/, int /*end*/) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int /*position*/) override {}
  QString text(int start, int end) const override { return Shown().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(Shown().size()); }
  QRect characterRect(int offset) const override {
    const QString shown = Shown();
    if (offset < 0 || offset >= shown.size()) return {};
    const QLabel* label = Label();
    const QFontMetrics metrics(label->font());
    const QRect contents = label->contentsRect();
    const QPoint topLeft(
        contents.left() + label->indent() + metrics.horizontalAdvance(shown.left(offset)),
        contents.top());
    const QRect local(topLeft,
                      QSize(metrics.horizontalAdvance(shown.at(offset)), metrics.height()));
    return QRect(label->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
  void scrollToSubstring(int /*start*/, int /*end*/) override {}
  QString attributes(int /*offset*/, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

 private:
  const QLabel* Label() const { return static_cast<const QLabel*>(object()); }
  QString Shown() const { return Label()->text(); }
};

QAccessibleInterface* DisplayFieldInterface(const QString& className, QObject* object) {
  if (className != QLatin1String(DisplayField::staticMetaObject.className())) return nullptr;
  return new DisplayFieldAccessible(static_cast<DisplayField*>(object));
}

}  // namespace

DisplayField::DisplayField(QWidget* parent) : QLabel(parent) {
  // Qt keeps each factory once, however often it is installed.
  QAccessible::installFactory(DisplayFieldInterface);
  setTextFormat(Qt::PlainText);
}

void DisplayField::ShowText(const QString& text) {
  const QString before = this->text();
  if (text == before) return;
  setText(text);
  QAccessibleTextUpdateEvent event(this, 0, before, text);
  QAccessible::updateAccessibility(&event);
}

}  // namespace bazvik::platform
