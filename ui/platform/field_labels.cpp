// SPDX-License-Identifier: MIT
#include "ui/platform/field_labels.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace bazvik::platform {

namespace {

bool ClassIs(const ControlTemplate& control, std::string_view name) {
  return std::equal(control.className.begin(), control.className.end(), name.begin(), name.end(),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

bool IsTextStatic(const ControlTemplate& control) {
  return ClassIs(control, "static") && (control.style & SS_KIND_MASK) != SS_ICON;
}

// Whether `other`'s vertical middle lies within `field`'s height: the two stand on one row.
bool OnRowOf(const ControlTemplate& field, const ControlTemplate& other) {
  const int middleTwice = 2 * other.y + other.cy;  // doubled, to stay in whole dialog units
  return middleTwice >= 2 * field.y && middleTwice <= 2 * (field.y + field.cy);
}

int RightEdge(const ControlTemplate& control) {
  return control.x + control.cx;
}

}  // namespace

bool IsField(const ControlTemplate& control) {
  return ClassIs(control, "edit") || (IsTextStatic(control) && (control.style & WS_BORDER) != 0);
}

bool IsLabel(const ControlTemplate& control) {
  return IsTextStatic(control) && (control.style & WS_BORDER) == 0 && !control.text.empty();
}

std::vector<std::optional<std::size_t>> FieldLabels(const DialogTemplate& dialogTemplate) {
  const std::vector<ControlTemplate>& controls = dialogTemplate.controls;
  std::vector<std::optional<std::size_t>> labels(controls.size());
  for (std::size_t f = 0; f < controls.size(); ++f) {
    const ControlTemplate& field = controls[f];
    if (!IsField(field)) continue;
    // The nearest control on the row that ends left of the field, if it is a label.
    std::optional<std::size_t> nearest;
    for (std::size_t c = 0; c < controls.size(); ++c) {
      const ControlTemplate& other = controls[c];
      if (c == f || !OnRowOf(field, other) || RightEdge(other) > field.x) continue;
      if (!nearest || RightEdge(other) > RightEdge(controls[*nearest])) nearest = c;
    }
    if (nearest && IsLabel(controls[*nearest])) labels[f] = nearest;
  }
  return labels;
}

}  // namespace bazvik::platform
