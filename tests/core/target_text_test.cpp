// SPDX-License-Identifier: MIT
// What a typed target names, as sun, turn and bazvik-map read it: positions, locators (and texts
// meant as locators that are none), callsigns and prefixes, special-event calls among them.
#include "core/target_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using bazvik::FormOfTarget;
using bazvik::TargetForm;

TEST(TargetText, PositionsLocatorsAndCallsAreToldApart) {
  const struct {
    const char* text;
    TargetForm form;
  } rows[] = {
      {"40.4,3.7", TargetForm::kPosition},
      {"-33.9,-151.2", TargetForm::kPosition},
      {".5,1", TargetForm::kPosition},
      {"W6ABC,", TargetForm::kPosition},  // no call has a comma: refused as a position
      {"FN31", TargetForm::kLocator},
      {"jo62qm", TargetForm::kLocator},
      {"IO91wm44", TargetForm::kLocator},
      {"IO91wm44xx", TargetForm::kLocator},
      {"SN31", TargetForm::kLocator},    // meant as one, refused as one: no field S
      {"FN31zz", TargetForm::kLocator},  // likewise: no subsquare z
      {"GB13COL", TargetForm::kCall},    // begins as a locator, but the whole text is none
      {"FN31pr2", TargetForm::kCall},
      {"FN31p", TargetForm::kCall},
      {"JO62qm4", TargetForm::kCall},
      {"IO91wm44xx1", TargetForm::kCall},  // longer than a locator
      {"IO91wm4x", TargetForm::kCall},     // a letter where a digit belongs
      {"FN3A", TargetForm::kCall},
      {"F1N3", TargetForm::kCall},
      {"JA", TargetForm::kCall},  // a word of two letters is a prefix
      {"FN3", TargetForm::kCall},
      {"VK6ABC", TargetForm::kCall},
      {"W6ABC@CM87", TargetForm::kCall},
      {"4X4AB", TargetForm::kCall},
      {"9A1A", TargetForm::kCall},
      {"K1A", TargetForm::kCall},
      {"KH6/W1AW", TargetForm::kCall},
      {"", TargetForm::kCall},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(FormOfTarget(row.text), row.form);
  }
}

}  // namespace
