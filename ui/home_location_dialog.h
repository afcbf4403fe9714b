// SPDX-License-Identifier: MIT
// HomeLocationDialog: shows the home latitude and longitude (DIALOG_3) and lets the user change
// them. OK stores the typed values into the program's HomeLocation and saves them in BAZVIK.INI,
// once both read as coordinates; Cancel changes nothing; Help opens the help file at "Setting Own
// Coords". The main window runs it modally from its system menu.
#pragma once

#include <optional>
#include <string>

#include "ui/platform/dialog.h"
#include "ui/platform/edit.h"

namespace bazvik {

inline constexpr int kLatitudeFieldId = 101;
inline constexpr int kLongitudeFieldId = 102;
inline constexpr int kCoordinateFieldTextLength = 80;  // 79 characters and the terminator

// What OK takes: a number by ParseReal's rules within these bounds (degrees, inclusive).
inline constexpr double kMostLatitude = 90;
inline constexpr double kMostLongitude = 180;

// Shown, owned by the dialog, for a field that OK refuses; the field's text is then selected.
inline constexpr const char* kLatitudeFormText =
    "Latitude: a number of degrees from -90 to 90, such as 51.5 (north positive)";
inline constexpr const char* kLongitudeFormText =
    "Longitude: a number of degrees from -180 to 180, such as 0.1 (west positive)";
inline constexpr const char* kCoordinateFormCaption = "Set Lat-Long";

// Shown, owned by the dialog, when SaveHomeLocation fails; style 0: one OK button, no icon.
inline constexpr const char* kSaveProblemText = "Problem with Bazvik.Ini";
inline constexpr const char* kSaveProblemCaption = "Save Settings";

class HomeLocationDialog : public platform::Dialog {
 public:
  HomeLocationDialog(platform::Dialog* parent, std::string templateName);

  // Binds the two fields and fills them from the HomeLocation in force, each as RealToText with
  // width 6 and 3 decimals (5.5 shows as " 5.500"). Each field's hint ("degs ±###.###") is its
  // accessible description in words: its form text after the field's name.
  void SetupWindow() override;

 private:
  void OkButton(platform::Message& message);
  // The value of `field` when it is a number within -most..most; else says `formText`, selects
  // the field's text for correction and gives nothing.
  std::optional<double> Coordinate(platform::Edit& field, double most, const char* formText);
  void CancelButton(platform::Message& message);
  void HelpButton(platform::Message& message);

  platform::Edit latitudeField;   // decimal degrees, positive north
  platform::Edit longitudeField;  // decimal degrees, positive WEST
};

}  // namespace bazvik
