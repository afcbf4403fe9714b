// SPDX-License-Identifier: MIT
// The rotator address dialog: OK refuses what is no address with a message that says why and
// keeps the dialog open with the text selected, saves an internationalised host name in its
// ASCII form; and a message box cuts a long word short rather than running off its box.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "core/ascii_text.h"
#include "tests/ui/modal_dialog_test.h"
#include "ui/rotator_address_dialog.h"

using namespace bazvik;            // NOLINT(google-build-using-namespace)
using namespace bazvik::platform;  // NOLINT(google-build-using-namespace)

namespace {

// A saved address that each refused text must leave exactly as it was.
constexpr const char* kSavedSettings = "[Rotator]\nAddress=shack:4533\n";

class RotatorAddressDialogTest : public ModalDialogTest<RotatorAddressDialog> {
 protected:
  RotatorAddressDialogTest() : ModalDialogTest(kRotatorAddressTemplate) {}

  // qobject_cast gives null if the control is not a QLineEdit.
  static QLineEdit* Field(DialogWindow* dialog) {
    return qobject_cast<QLineEdit*>(GetDlgItem(dialog, kRotatorAddressFieldId));
  }
};

TEST_F(RotatorAddressDialogTest, OkRefusesWhatIsNoAddressAndSaysWhy) {
  const struct {
    QString typed;
    const char* says;  // the message, after "'<typed>' is not an address: "
  } rows[] = {
      {"junk!!", "the host is neither a name"},
      {"", "it is empty"},
      {"shack:0", "the port 0 is not a number from 1 to 65535."},
      {"shack:70000", "the port 70000 is not a number from 1 to 65535."},
      {"256.1.1.1", "256.1.1.1 is not an IPv4 address."},
      {"[::1::2]:4533", "[::1::2] is not an IPv6 address."},
      {QString(255, 'a'), "the host is neither a name"},
      {"sha ck", "an address is HOST:PORT"},
      // Not a host name in any script: QUrl cannot make an ASCII form of it.
      {QString::fromUtf8("\u65e5\u672c!!.example"), "beyond ASCII"},
  };
  // Each row starts from the same saved settings and an empty record of message boxes, so the
  // counts and the file compare per row.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed.toStdString());
    WriteSettings(kSavedSettings);
    recorded_.boxes.clear();
    // The step checks the refusal while the dialog is still open; the Cancel press is what ends
    // the modal run, so the result is IDCANCEL.
    const int result = RunDialog([&](DialogWindow* dialog) {
      Field(dialog)->setText(row.typed);
      Press(dialog, IDOK);
      EXPECT_TRUE(dialog->isVisible()) << "a refused text keeps the dialog open";
      EXPECT_EQ(Field(dialog)->selectedText(), Field(dialog)->text());
      Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // Exactly one message box per refused text, with the rotator caption and the exclamation
    // style.
    ASSERT_EQ(recorded_.boxes.size(), 1u);
    const Recorded::Box& box = recorded_.boxes[0];
    EXPECT_EQ(box.caption, "Rotator Address");
    EXPECT_EQ(box.style, MB_ICONEXCLAMATION);
    const std::string opening = "'" + row.typed.toLatin1().toStdString() + "' is not an address: ";
    EXPECT_EQ(box.text.substr(0, opening.size()), opening);
    // The reason is searched only after the opening, so a typed text that contains the words
    // cannot satisfy the check.
    EXPECT_NE(box.text.find(row.says, opening.size()), std::string::npos) << box.text;
    EXPECT_EQ(ReadSettings(), kSavedSettings) << "nothing is saved";
  }
}

// The dialog is built here instead of through RunDialog, so that its Address() can be read after
// Execute returns.
TEST_F(RotatorAddressDialogTest, OkSavesAGoodAddressWithAnInternationalisedNameInItsAsciiForm) {
  const struct {
    QString typed;
    const char* saved;
  } rows[] = {
      {"shack-pi.local", "shack-pi.local"},
      {" 192.168.1.20:4533 ", "192.168.1.20:4533"},
      {"[fe80::1%eth0]:12", "[fe80::1%eth0]:12"},
      {QString::fromUtf8("b\u00fccher.example:4533"), "xn--bcher-kva.example:4533"},
      {QString::fromUtf8("\u65e5\u672c.example"), "xn--wgv71a.example"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.saved);
    // Empty settings, so that after saving the file holds only the rotator section with the new
    // address.
    WriteSettings("");
    recorded_.boxes.clear();
    RotatorAddressDialog dialog(mainWindow_.get(), kRotatorAddressTemplate);
    modalStepRan_ = false;
    WhileModal(kRotatorAddressTemplate, [&](DialogWindow* window) {
      Field(window)->setText(row.typed);
      Press(window, IDOK);
    });
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_TRUE(modalStepRan_);
    // The first box's text is streamed only when the expectation fails, that is, when there is at
    // least one box.
    EXPECT_TRUE(recorded_.boxes.empty()) << recorded_.boxes[0].text;
    EXPECT_EQ(TrimBlanks(dialog.Address()), row.saved);
    EXPECT_EQ(ReadSettings(), std::string("[Rotator]\nAddress=") + row.saved + "\n");
  }
}

TEST(MessageBoxText, CutsLongWordsShortInTheirMiddleAndKeepsTheRest) {
  const QFontMetrics metrics(QApplication::font());
  // The width a word may take is 50 average character widths of the application font.
  const int widest = metrics.averageCharWidth() * 50;
  const QString word(300, 'a');
  // The first word is the quote, 300 a's and b', 303 characters in all, far wider than the limit.
  // The newline and the double space after it must come through unchanged.
  const QString elided = ElideLongWords("'" + word + "b' is not an address:\nsay  why.", metrics);
  const qsizetype end = elided.indexOf(' ');
  ASSERT_GT(end, 0);
  const QString shortened = elided.left(end);
  EXPECT_LE(metrics.horizontalAdvance(shortened), widest);
  EXPECT_TRUE(shortened.startsWith("'aaa")) << shortened.toStdString();
  EXPECT_TRUE(shortened.endsWith("aab'")) << shortened.toStdString();
  // U+2026 is the ellipsis that replaces the cut middle, while the word's first and last
  // characters stay.
  EXPECT_TRUE(shortened.contains(QChar(0x2026)));
  EXPECT_EQ(elided.mid(end), " is not an address:\nsay  why.");

  // Every word here fits, so the text, with its tab and newline, comes back unchanged.
  const QString fits = "'shack:4533' is not an address: the port 0\tis wrong.\n";
  EXPECT_EQ(ElideLongWords(fits, metrics), fits);
}

TEST(MessageBoxText, ALongWordStaysWithinTheBox) {
  const std::string text = "'" + std::string(300, 'a') + "' is not an address: it is too long.";
  int labelWidth = 0;
  int wordWidth = 0;
  RunMessageBox(nullptr, text, "Rotator Address", MB_ICONEXCLAMATION, [&](QMessageBox& box) {
    // A zero-delay timer runs once the box's own event loop is running, so the label has been laid
    // out when it is measured; accept() then closes the box.
    QTimer::singleShot(0, &box, [&] {
      for (const QLabel* label : box.findChildren<QLabel*>()) {
        if (!label->text().contains("is not an address")) continue;
        labelWidth = label->contentsRect().width();
        wordWidth = label->fontMetrics().horizontalAdvance(label->text().section(' ', 0, 0));
      }
      box.accept();
    });
  });
  // A zero width would mean no label with the message was found, so the comparison below would
  // prove nothing.
  ASSERT_GT(labelWidth, 0);
  EXPECT_LE(wordWidth, labelWidth);
}

}  // namespace
