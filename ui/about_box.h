// SPDX-License-Identifier: MIT
// AboutBox: the About box (DIALOG_4), the program's title, version and icon in a framed panel,
// and below the title the edition of the country data the program reads. The main window runs it
// modally from its system menu.
#pragma once

#include <string>

#include "ui/platform/dialog.h"

namespace bazvik {

// The line under the title that names the data's edition; empty when there is no edition.
inline constexpr int kDataEditionId = 105;
inline constexpr const char* kDataEditionPrefix = "Country data ";

class AboutBox : public platform::Dialog {
 public:
  AboutBox(platform::Dialog* parent, std::string templateName);

  // Fills the edition line from EDITION.TXT in the current folder, where the program reads its
  // reference files.
  void SetupWindow() override;
};

}  // namespace bazvik
