// SPDX-License-Identifier: MIT
#include "ui/platform/edit_control.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include "ui/platform/latin1.h"

namespace bazvik::platform {

namespace {

// Pixels that QLineEdit keeps free on each side of its text inside the contents rectangle, and
// the width of its text cursor.
constexpr int kLineEditHorizontalMargin = 2;
constexpr int kCursorWidth = 1;

// Keeps a field without horizontal scrolling within its width: text that no longer fits loses
// the characters just before the cursor, which are the ones just typed or pasted.
class WidthValidator : public QValidator {
 public:
  explicit WidthValidator(EditControl* edit) : QValidator(edit), edit_(edit) {}

  // Removes one character before the cursor at a time until the text fits or the cursor reaches 0,
  // then always accepts. A paste that overruns by two characters loses its last two, and text that
  // still does not fit with the cursor at 0 is kept as it stands.
  State validate(QString& input, int& position) const override {
    while (!edit_->Fits(input) && position > 0) {
      input.remove(position - 1, 1);
      --position;
    }
    return Acceptable;
  }

 private:
  EditControl* edit_;
};

}  // namespace

EditControl::EditControl(StyleBits style, QWidget* parent) : QLineEdit(parent), style_(style) {
  setFrame((style & WS_BORDER) != 0);
  // Only exactly ES_CENTER or exactly ES_RIGHT changes the alignment; neither bit, or any other
  // mix of the two, is left-aligned.
  const StyleBits align = style & (ES_CENTER | ES_RIGHT);
  setAlignment((align == ES_CENTER  ? Qt::AlignHCenter
                : align == ES_RIGHT ? Qt::AlignRight
                                    : Qt::AlignLeft) |
               Qt::AlignVCenter);
  setReadOnly((style & ES_READONLY) != 0);
  // Without WS_TABSTOP only a click focuses the field, so Tab passes it by.
  setFocusPolicy((style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
  if ((style & ES_AUTOHSCROLL) == 0) setValidator(new WidthValidator(this));
}

EditControl::~EditControl() {
  // Lets the bound object drop its pointer before the control is gone.
  if (object_ != nullptr) object_->BindWidget(nullptr);
}

bool EditControl::Fits(const QString& text) const {
  if ((style_ & ES_AUTOHSCROLL) != 0) return true;
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  const QMargins margins = textMargins();
  // The width that text may take: with a 100-pixel contents rectangle and no text margins, 100 - 4
  // - 1 = 95 pixels.
  const int room = contents.width() - margins.left() - margins.right() -
                   2 * kLineEditHorizontalMargin - kCursorWidth;
  return fontMetrics().horizontalAdvance(text) <= room;
}

void EditControl::keyPressEvent(QKeyEvent* event) {
  // The Qt event travels inside the message so that the standard handling can replay it; keys
  // without a virtual key arrive with wParam 0.
  Message message{.number = WM_KEYDOWN, .wParam = VirtualKeyOf(event->key()), .event = event};
  if (object_ != nullptr) {
    // A bound object that answers the key without calling its default handling keeps the key from
    // the field entirely.
    object_->ReceiveMessage(message);
  } else {
    StandardHandling(message);
  }
}

void EditControl::StandardHandling(Message& message) {
  switch (message.number) {
    case WM_KEYDOWN:
      // A WM_KEYDOWN without an event has nothing to replay and edits nothing.
      if (message.event != nullptr)
        QLineEdit::keyPressEvent(static_cast<QKeyEvent*>(message.event));
      break;
    case WM_SETTEXT:
      setText(Latin1(message.text));
      message.result = 1;
      break;
    default:
      break;
  }
}

std::uint32_t VirtualKeyOf(int qtKey) {
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
    // The function keys run in one unbroken sequence in both numberings: Qt::Key_F3 gives VK_F1 +
    // 2.
    return VK_F1 + static_cast<std::uint32_t>(qtKey - Qt::Key_F1);
  }
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
    return static_cast<std::uint32_t>(qtKey);  // the same codes as the virtual keys
  }
  switch (qtKey) {
    case Qt::Key_Backspace:
      return VK_BACK;
    case Qt::Key_Tab:
      return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Space:
      return VK_SPACE;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Delete:
      return VK_DELETE;
    default:
      return 0;
  }
}

}  // namespace bazvik::platform
