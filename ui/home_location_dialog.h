// SPDX-License-Identifier: MIT
// HomeLocationDialog: shows the home latitude and longitude (DIALOG_3) and lets the user change
// them. OK stores the typed values into the program's HomeLocation and saves them in BAZVIK.INI;
// Cancel changes nothing; Help opens the help file at "Setting Own Coords". The main window runs
// it modally from its system menu.
#pragma once

#include <string>

#include "ui/platform/dialog.h"
#include "ui/platform/edit.h"

namespace bazvik {

inline constexpr int kLatitudeFieldId = 101;
inline constexpr int kLongitudeFieldId = 102;
inline constexpr int kCoordinateFieldTextLength = 80;  // 79 characters and the terminator

// Shown, owned by the dialog, when SaveHomeLocation fails; style 0: one OK button, no icon.
inline constexpr const char* kSaveProblemText = "Problem with Bazvik.Ini";
inline constexpr const char* kSaveProblemCaption = "Save Settings";

class HomeLocationDialog : public platform::Dialog {
 public:
  HomeLocationDialog(platform::Dialog* parent, std::string templateName);

  // Binds the two fields and fills them from the HomeLocation in force, each as RealToText with
  // width 6 and 3 decimals (5.5 shows as " 5.500").
  void SetupWindow() override;

 private:
  void OkButton(platform::Message& message);
  void CancelButton(platform::Message& message);
  void HelpButton(platform::Message& message);

  platform::Edit latitudeField;   // decimal degrees, positive north
  platform::Edit longitudeField;  // decimal degrees, positive WEST
};

}  // namespace bazvik
