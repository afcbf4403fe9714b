// SPDX-License-Identifier: MIT
// The About box: the base dialog with the edition line filled in at set-up. The main window
// creates it for its "&About" item.
#include "ui/about_box.h"

#include "core/data_edition.h"
#include "ui/platform/window_functions.h"

namespace bazvik {

using namespace platform;  // NOLINT(google-build-using-namespace): the window code speaks its terms

AboutBox::AboutBox(Dialog* parent, std::string templateName)
    : Dialog(parent, std::move(templateName)) {}

void AboutBox::SetupWindow() {
  Dialog::SetupWindow();
  // The reference files are opened by bare name, so their edition is the current folder's.
  const std::string edition = ReadDataEdition(".");
  if (edition.empty()) return;
  const std::string text = kDataEditionPrefix + edition;
  SendDlgItemMessage(Widget(), kDataEditionId, WM_SETTEXT, 0, text);
}

}  // namespace bazvik
