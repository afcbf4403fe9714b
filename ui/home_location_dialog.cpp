// SPDX-License-Identifier: MIT
#include "ui/home_location_dialog.h"

#include <QWidget>
#include <string_view>

#include "core/home_location.h"
#include "core/number_text.h"
#include "ui/bazvik_application.h"
#include "ui/help_topics.h"
#include "ui/platform/dialog_routines.h"
#include "ui/platform/edit_control.h"
#include "ui/platform/latin1.h"
#include "ui/platform/window_functions.h"

namespace bazvik {

using namespace platform;  // NOLINT(google-build-using-namespace): the window code speaks its terms

namespace {

// What a form text says after the field's name: "Latitude: a number of ..." gives "a number of
// ...".
QString FormHint(std::string_view formText) {
  // Text without ": " is given whole; "Latitude: a number of degrees" gives "a number of degrees".
  const std::size_t colon = formText.find(": ");
  return Latin1(colon == std::string_view::npos ? formText : formText.substr(colon + 2));
}

}  // namespace

HomeLocationDialog::HomeLocationDialog(Dialog* parent, std::string templateName)
    : Dialog(parent, std::move(templateName)),
      latitudeField(this, kLatitudeFieldId, kCoordinateFieldTextLength),
      longitudeField(this, kLongitudeFieldId, kCoordinateFieldTextLength) {
  // The three buttons reach their handlers through these bindings; OK and Cancel only close the
  // dialog by way of Ok and Cancel.
  RespondToCommand(IDOK, [this](Message& m) { OkButton(m); });
  RespondToCommand(IDCANCEL, [this](Message& m) { CancelButton(m); });
  RespondToCommand(IDHELP_BUTTON, [this](Message& m) { HelpButton(m); });
}

void HomeLocationDialog::SetupWindow() {
  Dialog::SetupWindow();
  const HomeLocation& home = ProgramHomeLocation();
  // The values in force for this run, which may be unsaved after an earlier failed save.
  latitudeField.SetText(HomeCoordinateText(home.latitude));
  longitudeField.SetText(HomeCoordinateText(home.longitude));
  // A field the template lacks gives no widget, and then it gets no description.
  if (QWidget* field = GetDlgItem(Widget(), kLatitudeFieldId)) {
    field->setAccessibleDescription(FormHint(kLatitudeFormText));
  }
  if (QWidget* field = GetDlgItem(Widget(), kLongitudeFieldId)) {
    field->setAccessibleDescription(FormHint(kLongitudeFormText));
  }
}

std::optional<double> HomeLocationDialog::Coordinate(Edit& field, double most,
                                                     const char* formText) {
  const ParsedReal number = ParseReal(field.GetText());
  // errorPosition 0 means the whole text read as a number; the bounds are inclusive, so 90 passes
  // for latitude and 90.5 is refused.
  if (number.errorPosition == 0 && number.value >= -most && number.value <= most) {
    return number.value;
  }
  // After the message, focus goes back to the refused field with its text selected, so that typing
  // replaces it.
  MessageBox(Widget(), formText, kCoordinateFormCaption, MB_ICONEXCLAMATION);
  if (EditControl* control = field.Widget()) {
    control->setFocus(Qt::OtherFocusReason);
    control->selectAll();
  }
  return std::nullopt;
}

void HomeLocationDialog::OkButton(Message& message) {
  // Nothing is stored until both fields read: the latitude is looked at first.
  const std::optional<double> latitude =
      Coordinate(latitudeField, kMostLatitude, kLatitudeFormText);
  // A refused latitude ends here, before the longitude is looked at, so one press shows at most
  // one message.
  if (!latitude) return;
  const std::optional<double> longitude =
      Coordinate(longitudeField, kMostLongitude, kLongitudeFormText);
  if (!longitude) return;
  HomeLocation& home = ProgramHomeLocation();
  // Stored before saving, so the values hold for this run even when the save fails.
  home.latitude = *latitude;
  home.longitude = *longitude;
  if (!SaveHomeLocation(home)) MessageBox(Widget(), kSaveProblemText, kSaveProblemCaption, MB_OK);
  // Closes also after a failed save: the new values stay in force for this run.
  Ok(message);
}

void HomeLocationDialog::CancelButton(Message& message) {
  Cancel(message);
}

// The dialog stays open while the help viewer shows the topic.
void HomeLocationDialog::HelpButton(Message& /*message*/) {
  WinHelp(Widget(), kHelpFileName, HELP_KEY, kHelpOwnCoordsKeyword);
}

}  // namespace bazvik
