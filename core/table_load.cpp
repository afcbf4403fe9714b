// SPDX-License-Identifier: MIT
#include "core/table_load.h"

#include "core/exit_status.h"
#include "core/reporter.h"

namespace bazvik {

void ShowTableLoad(const Result<TableLoad>& load) {
  if (!load) {
    // Exhausted memory was already reported by the fatal stop in ObtainTableStorage, so no second
    // message follows.
    if (load.error().status == kOutOfMemoryRuntimeError) return;
    CurrentReporter().ShowMessage(load.error().message, kErrorCaption, MessageIcon::kStop);
  } else if (load->warning) {
    CurrentReporter().ShowMessage(*load->warning, kErrorCaption, MessageIcon::kWarning);
  }
}

}  // namespace bazvik
