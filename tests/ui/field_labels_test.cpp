// SPDX-License-Identifier: MIT
// Fields named after their labels, as assistive technology reads them: which static text labels
// which field, the name it gives (without ampersand and colon), and the display fields' text,
// which a screen reader reads beside the name.
#include "ui/platform/field_labels.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/platform/dialog_window.h"
#include "ui/platform/resource_script.h"
#include "ui/platform/window_functions.h"

using namespace bazvik;            // NOLINT(google-build-using-namespace)
using namespace bazvik::platform;  // NOLINT(google-build-using-namespace)

namespace {

// A dialog template with `controls`, the CONTROL lines of a resource script.
DialogTemplate TemplateWith(const std::string& controls) {
  // The controls are wrapped in a one-dialog script with popup style, so they are the dialog's
  // only controls. A parse failure is reported with EXPECT rather than ASSERT, because ASSERT
  // cannot return a value from a function that returns one.
  const Result<ResourceScript> read =
      ParseResourceScript("D DIALOG 0, 0, 200, 60\nSTYLE WS_POPUP\nBEGIN\n" + controls + "END\n");
  EXPECT_TRUE(read) << read.error().Text();
  // On a failed parse an empty template comes back. The test then goes on and fails on the missing
  // controls, instead of at(0) throwing.
  return read ? read->dialogs.at(0) : DialogTemplate();
}

// Gives the name a screen reader would announce. "(none)" comes back when Qt has no accessible
// interface for the widget; no expected name in these tests equals it, so that case shows up as a
// plain mismatch.
QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible == nullptr ? QStringLiteral("(none)") : accessible->text(QAccessible::Name);
}

// kEdit is a bordered edit field that takes the tab key. kDisplay is a bordered static with
// SS_NOPREFIX, which the cases treat as a display field. kLabel is a plain left-aligned static,
// which is what labels a field.
constexpr const char* kEdit = "\"edit\", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP";
constexpr const char* kDisplay = "\"static\", WS_CHILD | WS_VISIBLE | WS_BORDER | SS_NOPREFIX";
constexpr const char* kLabel = "\"static\", WS_CHILD | WS_VISIBLE | SS_LEFT";

// Builds one CONTROL line of the script: text, id, class and style, then x, y, width and height.
// For example, Control("Call:", -1, kLabel, "4, 4, 34, 8") gives CONTROL "Call:", -1, "static",
// ..., 4, 4, 34, 8.
std::string Control(const char* text, int id, const char* kind, const char* place) {
  return std::string("CONTROL \"") + text + "\", " + std::to_string(id) + ", " + kind + ", " +
         place + "\n";
}

// The label is chosen by position, not by its order in the script. In the nearest case, "Far:"
// ends at x 14 and "Near:" ends at 38, just short of the field at 40. In the last case, "Above:"
// lies on another row (y 20 to 28, against 30 to 42). "Right:" starts at 84, past the field's end
// at 80. "Under:" covers x 30 to 60 and so overlaps the field at 40.
TEST(FieldLabelsTest, EachFieldIsNamedAfterTheLabelOnItsLeft) {
  struct Case {
    const char* what;
    std::string controls;
    // An empty QString expects that field to have no label at all.
    std::map<int, QString> names;  // control id -> accessible name
  };
  const Case cases[] = {
      {"a label listed after its field, colon dropped",
       Control("", 101, kEdit, "40, 2, 40, 12") + Control("Call:", -1, kLabel, "4, 4, 34, 8"),
       {{101, "Call"}}},
      {"the mnemonic's ampersand dropped, a doubled one kept as one",
       Control("&Lat && Long :", -1, kLabel, "4, 4, 34, 8") +
           Control("", 101, kEdit, "40, 2, 40, 12"),
       {{101, "Lat & Long"}}},
      {"a label that shows its ampersand",
       Control("A&B:", -1, "\"static\", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX",
               "4, 4, 34, 8") +
           Control("", 101, kEdit, "40, 2, 40, 12"),
       {{101, "A&B"}}},
      {"a label of two lines",
       Control("Home\\rLatitude:", -1, kLabel, "4, 2, 34, 16") +
           Control("", 101, kEdit, "40, 4, 40, 12"),
       {{101, "Home Latitude"}}},
      {"display fields as well as edit fields; the second field of a row has no label",
       Control("", 102, kDisplay, "40, 3, 40, 10") + Control("", 103, kDisplay, "90, 3, 40, 10") +
           Control("Zone:", -1, kLabel, "4, 4, 34, 8"),
       {{102, "Zone"}, {103, ""}}},
      {"the nearest of two labels",
       Control("Far:", -1, kLabel, "0, 4, 14, 8") + Control("Near:", -1, kLabel, "16, 4, 22, 8") +
           Control("", 101, kEdit, "40, 2, 40, 12"),
       {{101, "Near"}}},
      {"no label on another row, on the right, or overlapping the field",
       Control("Above:", -1, kLabel, "40, 20, 30, 8") + Control("", 101, kEdit, "40, 30, 40, 12") +
           Control("Right:", -1, kLabel, "84, 32, 30, 8") +
           Control("Under:", -1, kLabel, "30, 4, 30, 8") + Control("", 102, kEdit, "40, 2, 40, 12"),
       {{101, ""}, {102, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DialogTemplate dialogTemplate = TemplateWith(c.controls);
    // Each case gets a fresh window built from its own template, so no case's labels can name
    // another case's fields.
    const auto window = std::make_unique<DialogWindow>(dialogTemplate, nullptr, nullptr);
    for (const auto& [id, name] : c.names) {
      SCOPED_TRACE(id);
      // If a control is missing, this ASSERT ends the whole test, not just the case, before a null
      // widget would be read.
      ASSERT_NE(window->Control(id), nullptr);
      EXPECT_EQ(AccessibleName(window->Control(id)), name);
    }
  }
}

// The icon static and the button are not fields, so the labels to their left name nothing. The
// last label has empty text, so it gives no name to the edit to its right either.
TEST(FieldLabelsTest, OnlyFieldsGetALabelAndOnlyLabelsGiveOne) {
  const DialogTemplate dialogTemplate = TemplateWith(
      Control("Icon:", -1, kLabel, "0, 4, 20, 8") +
      Control("icon_1", -1, "\"static\", WS_CHILD | WS_VISIBLE | SS_ICON", "24, 2, 16, 16") +
      Control("Button:", -1, kLabel, "44, 4, 30, 8") +
      Control("Go", 1, "\"button\", WS_CHILD | WS_VISIBLE", "76, 2, 30, 14") +
      Control("", -1, kLabel, "110, 4, 20, 8") + Control("", 101, kEdit, "132, 2, 40, 12"));
  // There is one optional per template control, in template order. When set, it holds the index of
  // the control that labels that control.
  const std::vector<std::optional<std::size_t>> labels = FieldLabels(dialogTemplate);
  ASSERT_EQ(labels.size(), dialogTemplate.controls.size());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(dialogTemplate.controls[i].className + " " + dialogTemplate.controls[i].text);
    EXPECT_FALSE(labels[i]) << "an icon and a button are no fields; an empty static no label";
  }
}

TEST(FieldLabelsTest, ADisplayFieldIsReadAsItsNameAndTheTextItShows) {
  const DialogTemplate dialogTemplate = TemplateWith(
      Control("Country:", -1, kLabel, "4, 4, 34, 8") + Control("", 103, kDisplay, "40, 3, 90, 10"));
  DialogWindow window(dialogTemplate, nullptr, nullptr);
  // WM_SETTEXT returns 1 when the text was set.
  ASSERT_EQ(SendDlgItemMessage(&window, 103, WM_SETTEXT, 0, "Trinidad & Tobago"), 1);

  QAccessibleInterface* field = QAccessible::queryAccessibleInterface(window.Control(103));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(QAccessible::Name), "Country");
  EXPECT_EQ(field->text(QAccessible::Value), "Trinidad & Tobago");
  EXPECT_EQ(field->role(), QAccessible::EditableText);
  EXPECT_TRUE(field->state().readOnly);
  QAccessibleTextInterface* text = field->textInterface();
  ASSERT_NE(text, nullptr);
  // "Trinidad & Tobago" is 17 characters. The ampersand is shown as is, so it counts as one.
  // "Tobago" runs from index 11 to 16, which is why text(11, 17) gives it.
  ASSERT_EQ(text->characterCount(), 17);
  EXPECT_EQ(text->text(0, text->characterCount()), "Trinidad & Tobago");
  EXPECT_EQ(text->text(11, 17), "Tobago");

  // The label is known as the field's label.
  const auto labelled = field->relations(QAccessible::Label);
  // The relation leads to the label control itself. Its own name keeps the colon; only the name
  // given to the field drops it.
  ASSERT_EQ(labelled.size(), 1);
  EXPECT_EQ(labelled[0].first->text(QAccessible::Name), "Country:");
}

}  // namespace
