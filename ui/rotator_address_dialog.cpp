// SPDX-License-Identifier: MIT
#include "ui/rotator_address_dialog.h"

#include <QLineEdit>
#include <QString>
#include <QUrl>
#include <algorithm>

#include "ui/help_topics.h"
#include "ui/home_location_dialog.h"
#include "ui/platform/dialog_routines.h"
#include "ui/platform/window_functions.h"

namespace bazvik {

using namespace platform;  // NOLINT(google-build-using-namespace): the window code speaks its terms

RotatorAddressDialog::RotatorAddressDialog(Dialog* parent, std::string templateName)
    : Dialog(parent, std::move(templateName)),
      addressField(this, kRotatorAddressFieldId, kRotatorAddressTextLength) {
  RespondToCommand(IDOK, [this](Message& m) { OkButton(m); });
  RespondToCommand(IDCANCEL, [this](Message& m) { CancelButton(m); });
  RespondToCommand(IDHELP_BUTTON, [this](Message& m) { HelpButton(m); });
}

void RotatorAddressDialog::SetupWindow() {
  Dialog::SetupWindow();
  addressField.SetText(LoadRotatorAddress());
  if (QWidget* field = GetDlgItem(Widget(), kRotatorAddressFieldId)) {
    field->setAccessibleDescription(QString::fromLatin1(kRotatorAddressDescription));
  }
}

void RotatorAddressDialog::OkButton(Message& message) {
  const std::string typed = AsciiAddressText();
  if (const Result<RotatorAddress> address = ParseRotatorAddress(typed); !address) {
    const std::string text =
        "'" + addressField.GetText() + "' is not an address: " + address.error().message + ".";
    MessageBox(Widget(), text, kRotatorAddressCaption, MB_ICONEXCLAMATION);
    if (auto* field = qobject_cast<QLineEdit*>(GetDlgItem(Widget(), kRotatorAddressFieldId))) {
      field->setFocus();
      field->selectAll();
    }
    return;
  }
  // As the home location dialog does: a failed save is reported and the dialog ends all the
  // same, so that the turn is tried with the typed address in this run.
  if (!SaveRotatorAddress(typed)) {
    MessageBox(Widget(), kSaveProblemText, kSaveProblemCaption, MB_OK);
  }
  address_ = typed;
  Ok(message);
}

std::string RotatorAddressDialog::AsciiAddressText() const {
  const auto* field = qobject_cast<const QLineEdit*>(GetDlgItem(Widget(), kRotatorAddressFieldId));
  if (field == nullptr) return addressField.GetText();
  const QString typed = field->text();
  const bool ascii =
      std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() < 0x80; });
  if (ascii) return addressField.GetText();
  // An internationalised host name becomes its ASCII form (xn--...); QUrl reads the port beside
  // it. What QUrl cannot read stays as typed (in UTF-8), and the address rule refuses it.
  QUrl url;
  url.setAuthority(typed.trimmed(), QUrl::StrictMode);
  const QString ace = url.authority(QUrl::FullyEncoded);
  if (!url.isValid() || !url.userInfo().isEmpty() || ace.isEmpty()) return typed.toStdString();
  return ace.toStdString();
}

void RotatorAddressDialog::CancelButton(Message& message) {
  Cancel(message);
}

void RotatorAddressDialog::HelpButton(Message& /*message*/) {
  WinHelp(Widget(), kHelpFileName, HELP_KEY, kHelpRotatorAddressKeyword);
}

}  // namespace bazvik
