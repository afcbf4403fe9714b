// SPDX-License-Identifier: MIT
// RotatorAddressDialog: shows where the rotator daemon is looked for (DIALOG_5) and lets the user
// change it. OK refuses a text that is no address, says why and keeps the dialog open with the
// text selected; an internationalised host name is saved in its ASCII form. A good address is
// saved in the settings file (section Rotator, key Address) and the dialog ends. Cancel changes
// nothing; Help opens the help file at "Rotator Address". The main window runs it modally
// when the rotator cannot be reached, and tries the turn again with the address after OK.
#pragma once

#include <string>

#include "station/rotator_address.h"
#include "ui/platform/dialog.h"
#include "ui/platform/edit.h"

namespace bazvik {

inline constexpr const char* kRotatorAddressTemplate = "DIALOG_5";
inline constexpr int kRotatorAddressFieldId = 101;
inline constexpr int kRotatorAddressTextLength =
    static_cast<int>(kRotatorAddressMaxLength) + 1;  // and the terminator

// Caption of the box, owned by the dialog, that refuses a text that is no address.
inline constexpr const char* kRotatorAddressCaption = "Rotator Address";
// The hint under the field ("rotctld's HOST:PORT") in words, the field's accessible description.
inline constexpr const char* kRotatorAddressDescription =
    "rotctld's HOST:PORT, such as localhost:4533; without a port, 4533";

class RotatorAddressDialog : public platform::Dialog {
 public:
  RotatorAddressDialog(platform::Dialog* parent, std::string templateName);

  // Binds the field and fills it with the address in force (the settings file's, or rotctld's
  // default), and describes it by its hint.
  void SetupWindow() override;

  // The address accepted by OK, as typed; empty before.
  const std::string& Address() const { return address_; }

 private:
  void OkButton(platform::Message& message);
  void CancelButton(platform::Message& message);
  void HelpButton(platform::Message& message);
  // The field's text, with an internationalised host name in its ASCII form (xn--...).
  std::string AsciiAddressText() const;

  platform::Edit addressField;  // host:port
  std::string address_;
};

}  // namespace bazvik
