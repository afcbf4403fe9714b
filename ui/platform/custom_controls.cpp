// SPDX-License-Identifier: MIT
#include "ui/platform/custom_controls.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "ui/platform/platform_constants.h"
#include "ui/platform/window_classes.h"

namespace bazvik::platform {

namespace {

// The palette of the look: a light neutral ground, white fields, one blue accent.
constexpr QRgb kGround = 0xFFF3F4F6;
constexpr QRgb kFieldBorder = 0xFFA4AAB4;
constexpr QRgb kAccent = 0xFF2F6DB5;
constexpr QRgb kShadeDark = 0xFFB9BEC7;
constexpr QRgb kShadeLight = 0xFFFFFFFF;
constexpr QRgb kOkGreen = 0xFF2E8B3E;
constexpr QRgb kCancelRed = 0xFFC0392B;
// The look's text colours, those of a light desktop: a dark desktop palette would otherwise put
// its light text on the look's light grounds.
constexpr QRgb kText = 0xFF000000;
constexpr QRgb kDisabledText = 0xFFBEBEBE;
constexpr QRgb kSelectedText = 0xFFFFFFFF;
constexpr QRgb kButtonTop = 0xFFFFFFFF;
constexpr QRgb kButtonBottom = 0xFFE9ECF0;
constexpr QRgb kButtonFocusBottom = 0xFFE3ECF7;
constexpr QRgb kButtonPressed = 0xFFDCE3ED;
constexpr qreal kButtonRadius = 4;
constexpr int kButtonPadding = 4;     // pixels kept free left and right of a button's face
constexpr int kFaceGlyphPixels = 16;  // edge of the glyph on the standard buttons

const char* const kDialogStyleSheet = R"(
QLabel[bazvikBordered="true"] {
  background: white; border: 1px solid #c2c7cf; border-radius: 2px; padding: 0px 2px;
}
QLineEdit {
  background: white; border: 1px solid #a4aab4; border-radius: 3px; padding: 0px 2px;
  selection-background-color: #2f6db5;
}
QLineEdit:focus { border: 1px solid #2f6db5; }
QLineEdit:disabled { background: #f8f8f9; color: #4a4f57; }
)";

// Text colours by rule rather than by palette: under a style sheet, a palette set on the dialog
// does not reach its controls. Only the kinds of control that the look dresses: the system menu
// is a child of the dialog too and keeps the desktop's colours on the desktop's ground.
QString TextStyleSheet() {
  return QStringLiteral(
             "QLabel, QLineEdit, QPushButton { color: %1; selection-color: %2; }\n"
             "QLabel:disabled, QPushButton:disabled { color: %3; }\n")
      .arg(QColor(kText).name(), QColor(kSelectedText).name(), QColor(kDisabledText).name());
}

// The face glyphs: a check mark, a cross and a question mark in a disc.
QIcon FaceIcon(int id) {
  const qreal ratio = qApp->devicePixelRatio();
  QPixmap pixmap(QSize(kFaceGlyphPixels, kFaceGlyphPixels) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal s = kFaceGlyphPixels;
  if (id == IDOK) {
    painter.setPen(QPen(QColor(kOkGreen), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath check;
    check.moveTo(s * 0.18, s * 0.55);
    check.lineTo(s * 0.42, s * 0.78);
    check.lineTo(s * 0.84, s * 0.24);
    painter.drawPath(check);
  } else if (id == IDCANCEL) {
    painter.setPen(QPen(QColor(kCancelRed), 2.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(s * 0.24, s * 0.24), QPointF(s * 0.76, s * 0.76));
    painter.drawLine(QPointF(s * 0.76, s * 0.24), QPointF(s * 0.24, s * 0.76));
  } else {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kAccent));
    painter.drawEllipse(QRectF(1, 1, s - 2, s - 2));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(kFaceGlyphPixels * 3 / 4);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, QStringLiteral("?"));
  }
  return QIcon(pixmap);
}

// A push button with a face: the glyph beside its text where the button is wide enough for the
// widest standard face, above it where it is not, so the buttons of a dialog look alike.
class BorButton : public QPushButton {
 public:
  BorButton(int id, QWidget* parent) : QPushButton(parent), id_(id) {
    setAttribute(Qt::WA_Hover);
    if (id_ == IDOK || id_ == IDCANCEL || id_ == IDHELP_BUTTON) {
      setIcon(FaceIcon(id_));
      setIconSize(QSize(kFaceGlyphPixels, kFaceGlyphPixels));
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient ground(frame.topLeft(), frame.bottomLeft());
    if (isDown()) {
      ground.setColorAt(0, QColor(kButtonPressed));
      ground.setColorAt(1, QColor(kButtonPressed));
    } else {
      ground.setColorAt(0, QColor(kButtonTop));
      ground.setColorAt(1, QColor(hasFocus() ? kButtonFocusBottom : kButtonBottom));
    }
    const bool lit = hasFocus() || underMouse();
    painter.setPen(QPen(QColor(lit ? kAccent : kFieldBorder), hasFocus() ? 1.6 : 1.0));
    painter.setBrush(ground);
    painter.drawRoundedRect(frame, kButtonRadius, kButtonRadius);

    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const QFontMetrics metrics = fontMetrics();
    const int textWidth = metrics.horizontalAdvance(text());
    const QPixmap glyph = icon().pixmap(iconSize(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
    const QRect area = rect();
    if (glyph.isNull()) {
      painter.drawText(area, Qt::AlignCenter, text());
      return;
    }
    const int gap = metrics.averageCharWidth() / 2 + 1;
    const int widest = metrics.horizontalAdvance(QStringLiteral("Cancel"));
    if (iconSize().width() + gap + widest + 2 * kButtonPadding <= area.width()) {
      const int total = iconSize().width() + gap + textWidth;
      const int left = area.left() + (area.width() - total) / 2;
      painter.drawPixmap(left, area.center().y() - iconSize().height() / 2 + 1, glyph);
      painter.drawText(
          QRect(left + iconSize().width() + gap, area.top(), textWidth + 1, area.height()),
          Qt::AlignVCenter | Qt::AlignLeft, text());
    } else {
      const int total = iconSize().height() + metrics.height();
      const int top = area.top() + (area.height() - total) / 2;
      painter.drawPixmap(area.center().x() - iconSize().width() / 2 + 1, top, glyph);
      painter.drawText(
          QRect(area.left(), top + iconSize().height(), area.width(), metrics.height()),
          Qt::AlignCenter, text());
    }
  }

 private:
  int id_;
};

QWidget* MakeBorBtn(const ControlTemplate& control, QWidget* dialog) {
  auto* button = new BorButton(control.id, dialog);
  button->setAutoDefault(false);
  button->setFocusPolicy((control.style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
  switch (control.id) {
    case IDOK:
      button->setText(QStringLiteral("OK"));
      break;
    case IDCANCEL:
      button->setText(QStringLiteral("Cancel"));
      break;
    case IDHELP_BUTTON:
      button->setText(QStringLiteral("Help"));
      break;
    default:
      button->setText(StaticDisplayText(control.text, 0));
      break;
  }
  return button;
}

// Frames and dividing lines, drawn as a light groove: a darker line with a white one beside it.
class BorShade : public QWidget {
 public:
  BorShade(StyleBits style, QWidget* parent) : QWidget(parent), style_(style) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const StyleBits kind = style_ & BSS_KIND_MASK;
    const bool raised = (style_ & BSS_RAISED) != 0;
    const QColor first(raised ? kShadeLight : kShadeDark);
    const QColor second(raised ? kShadeDark : kShadeLight);
    const QRect r = rect();
    if (kind == BSS_HDIP) {
      const int y = r.center().y();
      painter.fillRect(QRect(r.left(), y, r.width(), 1), first);
      painter.fillRect(QRect(r.left(), y + 1, r.width(), 1), second);
    } else if (kind == BSS_VDIP) {
      const int x = r.center().x();
      painter.fillRect(QRect(x, r.top(), 1, r.height()), first);
      painter.fillRect(QRect(x + 1, r.top(), 1, r.height()), second);
    } else {
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(QPen(second, 1));
      painter.drawRoundedRect(QRectF(r).adjusted(1.5, 1.5, -0.5, -0.5), 4, 4);
      painter.setPen(QPen(first, 1));
      painter.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -1.5, -1.5), 4, 4);
    }
  }

 private:
  StyleBits style_;
};

QWidget* MakeBorShade(const ControlTemplate& control, QWidget* dialog) {
  return new BorShade(control.style, dialog);
}

QWidget* MakeBorStatic(const ControlTemplate& control, QWidget* dialog) {
  auto* label = new QLabel(dialog);
  label->setTextFormat(Qt::PlainText);
  const StyleBits kind = control.style & SS_KIND_MASK;
  label->setAlignment(Qt::AlignTop | (kind == SS_RIGHT  ? Qt::AlignRight
                                      : kind == SS_LEFT ? Qt::AlignLeft
                                                        : Qt::AlignHCenter));
  label->setWordWrap(true);
  label->setText(StaticDisplayText(control.text, control.style));
  return label;
}

void ApplyBordlgLook(QWidget* dialog) {
  QPalette palette = dialog->palette();
  palette.setColor(QPalette::Window, QColor(kGround));
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Highlight, QColor(kAccent));
  dialog->setPalette(palette);
  dialog->setAutoFillBackground(true);
  dialog->setStyleSheet(QString::fromLatin1(kDialogStyleSheet) + TextStyleSheet());
}

// The library's message box: the platform's, in the look of the library's dialogs, its one OK
// button with the standard face.
void DressMessageBox(QMessageBox& box) {
  constexpr QSize kOkButtonPixels(64, 40);
  ApplyBordlgLook(&box);
  box.setStandardButtons(QMessageBox::NoButton);
  ControlTemplate okTemplate;
  okTemplate.id = IDOK;
  okTemplate.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  auto* ok = static_cast<QPushButton*>(MakeBorBtn(okTemplate, &box));
  ok->setMinimumSize(kOkButtonPixels);
  box.addButton(ok, QMessageBox::AcceptRole);
  // Enter, like Escape, dismisses the box: OK is its only button.
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  // The button stands centred under the text, as in the library's own dialogs.
  if (auto* buttons = box.findChild<QDialogButtonBox*>()) buttons->setCenterButtons(true);
}

}  // namespace

DialogRoutines& CustomControlRoutines() {
  DialogRoutines& routines = ThePlatformState().customControlRoutines;
  if (!routines.createDialog) routines.createDialog = BorCreateDialog;
  if (!routines.dialogBox) routines.dialogBox = BorDialogBox;
  if (!routines.messageBox) routines.messageBox = BorMessageBox;
  return routines;
}

void RegisterCustomControlClasses() {
  bool& registered = ThePlatformState().customControlsRegistered;
  if (registered) return;
  registered = true;
  RegisterDialogClass("bordlg", ApplyBordlgLook);
  RegisterControlClass("BorBtn", MakeBorBtn);
  RegisterControlClass("BorShade", MakeBorShade);
  RegisterControlClass("BorStatic", MakeBorStatic);
}

void RouteThroughCustomControls() {
  RegisterCustomControlClasses();
  LibraryRoutines() = CustomControlRoutines();
}

Result<QWidget*> BorCreateDialog(const std::string& templateName, QWidget* parent,
                                 WindowObject* object) {
  RegisterCustomControlClasses();
  return PlainCreateDialog(templateName, parent, object);
}

int BorDialogBox(const std::string& templateName, QWidget* parent, WindowObject* object) {
  RegisterCustomControlClasses();
  return PlainDialogBox(templateName, parent, object);
}

int BorMessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                  std::uint32_t style) {
  return RunMessageBox(owner, text, caption, style, DressMessageBox);
}

}  // namespace bazvik::platform
