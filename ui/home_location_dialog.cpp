// SPDX-License-Identifier: MIT
#include "ui/home_location_dialog.h"

#include "core/home_location.h"
#include "core/number_text.h"
#include "ui/bazvik_application.h"
#include "ui/help_topics.h"
#include "ui/platform/dialog_routines.h"
#include "ui/platform/window_functions.h"

namespace bazvik {

using namespace platform;  // NOLINT(google-build-using-namespace): the window code speaks its terms

HomeLocationDialog::HomeLocationDialog(Dialog* parent, std::string templateName)
    : Dialog(parent, std::move(templateName)),
      latitudeField(this, kLatitudeFieldId, kCoordinateFieldTextLength),
      longitudeField(this, kLongitudeFieldId, kCoordinateFieldTextLength) {
  RespondToCommand(IDOK, [this](Message& m) { OkButton(m); });
  RespondToCommand(IDCANCEL, [this](Message& m) { CancelButton(m); });
  RespondToCommand(IDHELP_BUTTON, [this](Message& m) { HelpButton(m); });
}

void HomeLocationDialog::SetupWindow() {
  Dialog::SetupWindow();
  const HomeLocation& home = ProgramHomeLocation();
  latitudeField.SetText(HomeCoordinateText(home.latitude));
  longitudeField.SetText(HomeCoordinateText(home.longitude));
}

void HomeLocationDialog::OkButton(Message& message) {
  // No check of range or form: a text that is no number stores 0, silently.
  HomeLocation& home = ProgramHomeLocation();
  home.latitude = TextToReal(latitudeField.GetText());
  home.longitude = TextToReal(longitudeField.GetText());
  if (!SaveHomeLocation(home)) MessageBox(Widget(), kSaveProblemText, kSaveProblemCaption, MB_OK);
  // Closes also after a failed save: the new values stay in force for this run.
  Ok(message);
}

void HomeLocationDialog::CancelButton(Message& message) {
  Cancel(message);
}

void HomeLocationDialog::HelpButton(Message& /*message*/) {
  WinHelp(Widget(), kHelpFileName, HELP_KEY, kHelpOwnCoordsKeyword);
}

}  // namespace bazvik
