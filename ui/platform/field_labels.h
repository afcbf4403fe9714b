// SPDX-License-Identifier: MIT
// Field labels: which static text of a dialog template labels which field, by where they stand.
// The dialog window names each field after its label for assistive technology (a screen reader
// says "Prefix" on the prefix field). Plain records in, plain records out: no Qt.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "ui/platform/resource_script.h"

namespace bazvik::platform {

// A field is an edit control or a bordered static control (a display field); a label is a
// static text without a border. Template order says nothing here: our templates list labels
// after their fields as often as before them.
bool IsField(const ControlTemplate& control);
bool IsLabel(const ControlTemplate& control);

// For each control of `dialogTemplate`, by index, the index of its label: the label that ends
// left of a field on the same row (its vertical middle within the field's height) with no other
// control between them. Nullopt for controls that are no field and for fields without such a
// label (a second field to the right of a labelled one). A frame around both stands between
// nothing: it does not end left of the field.
std::vector<std::optional<std::size_t>> FieldLabels(const DialogTemplate& dialogTemplate);

}  // namespace bazvik::platform
