// SPDX-License-Identifier: MIT
#include "core/target_text.h"

#include "core/ascii_text.h"
#include "core/maidenhead_locator.h"

namespace bazvik {

TargetForm FormOfTarget(std::string_view text) {
  if (text.find(',') != std::string_view::npos) return TargetForm::kPosition;
  if (text.size() >= kShortestStationLocator && LooksLikeLocator(text) &&
      LooksLikeLocator(text.substr(1)) && IsDigit(text[2]) && IsDigit(text[3])) {
    return TargetForm::kLocator;
  }
  return TargetForm::kCall;
}

}  // namespace bazvik
