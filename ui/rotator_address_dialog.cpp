// SPDX-License-Identifier: MIT
#include "ui/rotator_address_dialog.h"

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
}

void RotatorAddressDialog::OkButton(Message& message) {
  const std::string typed = addressField.GetText();
  if (!ParseRotatorAddress(typed)) {
    const std::string text =
        "'" + typed + "' is not an address: " + std::string(kRotatorAddressFormHint) + ".";
    MessageBox(Widget(), text, kRotatorAddressCaption, MB_ICONEXCLAMATION);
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

void RotatorAddressDialog::CancelButton(Message& message) {
  Cancel(message);
}

void RotatorAddressDialog::HelpButton(Message& /*message*/) {
  WinHelp(Widget(), kHelpFileName, HELP_KEY, kHelpRotatorAddressKeyword);
}

}  // namespace bazvik
