// SPDX-License-Identifier: MIT
#include "core/target_text.h"

#include "core/ascii_text.h"
#include "core/maidenhead_locator.h"

namespace bazvik {

namespace {

// True when the whole of `text` is pairs of letters and digits in a locator's order (AA00AA00AA)
// from a square to the finest locator: the shape, whatever the letters' ranges.
bool HasLocatorShape(std::string_view text) {
  if (text.size() < kShortestStationLocator || text.size() > kLocatorMaxLength ||
      text.size() % 2 != 0) {
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digitPair = (i / 2) % 2 == 1;
    if (digitPair ? !IsDigit(text[i]) : !IsLetter(text[i])) return false;
  }
  return true;
}

}  // namespace

TargetForm FormOfTarget(std::string_view text) {
  if (text.find(',') != std::string_view::npos) return TargetForm::kPosition;
  if (HasLocatorShape(text)) return TargetForm::kLocator;
  return TargetForm::kCall;
}

}  // namespace bazvik
