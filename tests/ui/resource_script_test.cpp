// SPDX-License-Identifier: MIT
// The resource script reader against the program's own script: every template as the window
// descriptions give it, control by control, and the reader's errors.
#include <gtest/gtest.h>

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <string>
#include <vector>

#include "ui/platform/resource_script.h"
#include "ui/platform/resources.h"
#include "ui/program_resources.h"

using namespace bazvik;            // NOLINT(google-build-using-namespace)
using namespace bazvik::platform;  // NOLINT(google-build-using-namespace)

namespace {

// One row per control of a template, in the order the script lists them; an id of -1 marks a
// control without its own identifier, and x, y, cx and cy are the position and size as the script
// gives them.
struct ExpectedControl {
  int id;
  const char* className;
  StyleBits style;
  int x, y, cx, cy;
  const char* text;
};

// One template as the script should give it: its name, style, position, size and caption, and its
// controls in script order.
struct ExpectedDialog {
  const char* name;
  StyleBits style;
  int x, y, cx, cy;
  const char* caption;
  std::vector<ExpectedControl> controls;
};

// Shared style sets, so that each row below names its control's kind instead of repeating flags;
// rows add bits such as WS_GROUP or a raw number to these.
constexpr StyleBits kVisibleChild = WS_CHILD | WS_VISIBLE;
constexpr StyleBits kLabel = kVisibleChild | SS_LEFT;
constexpr StyleBits kOutput = kVisibleChild | WS_BORDER | SS_LEFT | SS_NOPREFIX;
constexpr StyleBits kField = kVisibleChild | WS_BORDER | WS_TABSTOP | ES_LEFT;
constexpr StyleBits kButton = kVisibleChild | WS_TABSTOP;
constexpr StyleBits kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// Built on the first call and kept as a function-local static; the list is kept in the order
// DIALOG_1, DIALOG_3, DIALOG_4, and each entry is looked up by name.
const std::vector<ExpectedDialog>& ExpectedDialogs() {
  static const std::vector<ExpectedDialog> dialogs = {
      {"DIALOG_1",
       WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
       18,
       18,
       142,
       69,
       "Bazvik",
       {
           {101, "edit", kField, 36, 2, 48, 12, ""},
           {-1, "static", kLabel, 12, 4, 22, 8, "Prefix:"},
           {-1, "static", kLabel | WS_GROUP, 6, 17, 28, 8, "Country:"},
           {102, "static", kOutput, 90, 3, 50, 10, ""},
           {103, "static", kOutput, 36, 16, 104, 10, ""},
           {-1, "static", kLabel, 4, 31, 30, 8, "Heading:"},
           {-1, "static", kLabel, 2, 43, 32, 8, "CQ Zone:"},
           {104, "static", kOutput, 36, 41, 48, 10, ""},
           {105, "static", kOutput, 36, 29, 48, 10, ""},
           {106, "static", kOutput, 90, 29, 50, 10, ""},
       }},
      {"DIALOG_3",
       kModal,
       18,
       18,
       142,
       91,
       "Set Home Latitude and Longitute",
       {
           {101, "edit", kField, 42, 10, 38, 12, ""},
           {102, "edit", kField, 42, 30, 38, 12, ""},
           {-1, "static", kLabel | WS_GROUP, 4, 32, 36, 8, "Longitude:"},
           {-1, "static", kLabel, 10, 12, 30, 8, "Latitude:"},
           {-1, "static", kLabel, 82, 12, 54, 8, "degs  \xB1###.###"},
           {-1, "static", kLabel, 82, 32, 54, 8, "degs  \xB1###.###"},
           {1, "BorBtn", kButton, 10, 62, 32, 20, "borbtn"},
           {2, "BorBtn", kButton, 56, 62, 32, 20, "borbtn"},
           {998, "BorBtn", kButton, 102, 62, 32, 20, "borbtn"},
       }},
      {"DIALOG_4",
       kModal,
       16,
       15,
       194,
       180,
       "About Bazvik",
       {
           {102, "BorStatic", kVisibleChild | SS_CENTER | SS_NOPREFIX, 8, 8, 178, 40,
            "Bazvik\rVersion 1.0"},
           {103, "BorShade", kVisibleChild | 0x8001, 4, 4, 186, 146, ""},
           {104, "BorShade", kVisibleChild | 2, 11, 46, 172, 2, ""},
           {-1, "static", kVisibleChild | SS_ICON, 16, 18, 16, 16, "icon_1"},
           {1, "BorBtn", kButton, 132, 155, 32, 20, "borbtn"},
           {104, "BorShade", kVisibleChild | 2, 11, 135, 172, 2, ""},
           {105, "BorStatic", kVisibleChild | SS_CENTER | SS_NOPREFIX, 8, 56, 178, 10, ""},
           {106, "BorStatic", kVisibleChild | SS_CENTER | SS_NOPREFIX, 8, 74, 178, 40,
            "Country files: cty.dat by Jim Reisert AD1C.\rMap: Natural Earth (public "
            "domain).\rBazvik is free software under the MIT licence."},
       }},
  };
  return dialogs;
}

TEST(ProgramResourceScript, TemplatesMatchTheWindowDescriptions) {
  // Checked first, so that a program built without the embedded script stops here with that reason
  // instead of failing on the read.
  ASSERT_TRUE(ProgramResourcesPresent()) << "the script is embedded in the program";
  const Result<const ResourceScript*> read = ProgramResources();
  ASSERT_TRUE(read) << read.error().message;
  const ResourceScript* script = *read;
  // SCOPED_TRACE puts the template's name, and below the control's index, into every failure,
  // since the same checks run for each row.
  for (const ExpectedDialog& expected : ExpectedDialogs()) {
    SCOPED_TRACE(expected.name);
    const DialogTemplate* dialog = script->FindDialog(expected.name);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->style, expected.style);
    EXPECT_EQ(dialog->x, expected.x);
    EXPECT_EQ(dialog->y, expected.y);
    EXPECT_EQ(dialog->cx, expected.cx);
    EXPECT_EQ(dialog->cy, expected.cy);
    // Every template of this script has the class bordlg, so it is not a column of the table.
    EXPECT_EQ(dialog->className, "bordlg");
    EXPECT_EQ(dialog->caption, expected.caption);
    EXPECT_EQ(dialog->fontPointSize, 0) << "no FONT line: the system font";
    EXPECT_TRUE(dialog->menuName.empty());
    // An assertion and not an expectation: the loop below indexes both lists by the same i, so a
    // count mismatch must stop before it.
    ASSERT_EQ(dialog->controls.size(), expected.controls.size());
    for (std::size_t i = 0; i < expected.controls.size(); ++i) {
      SCOPED_TRACE("control " + std::to_string(i));
      const ControlTemplate& control = dialog->controls[i];
      const ExpectedControl& want = expected.controls[i];
      EXPECT_EQ(control.id, want.id);
      EXPECT_EQ(control.className, want.className);
      EXPECT_EQ(control.style, want.style);
      EXPECT_EQ(control.x, want.x);
      EXPECT_EQ(control.y, want.y);
      EXPECT_EQ(control.cx, want.cx);
      EXPECT_EQ(control.cy, want.cy);
      EXPECT_EQ(control.text, want.text);
    }
  }
}

// The lookups use lower case while the script writes ICON_1 and DIALOG_3, so both finders must
// ignore case.
TEST(ProgramResourceScript, NamesAreFoundWithoutRegardToCase) {
  const Result<const ResourceScript*> read = ProgramResources();
  ASSERT_TRUE(read) << read.error().message;
  const ResourceScript* script = *read;
  ASSERT_NE(script->FindIcon("icon_1"), nullptr);
  // The name comes back as the script writes it, not as it was asked for.
  EXPECT_EQ(script->FindIcon("icon_1")->name, "ICON_1");
  EXPECT_NE(script->FindDialog("dialog_3"), nullptr);
  EXPECT_FALSE(LoadIcon("icon_1").isNull()) << "the icon file is embedded beside the script";
}

// The windows' icon holds every size of the installed theme icon, image for image, so that the
// title bar, the task switcher and the About box each get a picture drawn for their size
// instead of a scaled one.
TEST(ProgramResourceScript, TheIconHoldsEveryInstalledSize) {
  const QIcon icon = LoadIcon("ICON_1");
  const QDir theme(QStringLiteral(BAZVIK_ICON_THEME_FOLDER));
  // Each side is checked twice: the theme file must really be that size, and the icon must offer
  // that exact size so no scaling happens.
  for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE("size " + std::to_string(side));
    const QString file = QStringLiteral("%1x%1/apps/org.bazvik.Bazvik.png").arg(side);
    const QImage installed(theme.filePath(file));
    ASSERT_EQ(installed.size(), QSize(side, side)) << "the theme icon " << file.toStdString();
    EXPECT_TRUE(icon.availableSizes().contains(installed.size()));
    const QImage drawn = icon.pixmap(installed.size()).toImage();
    ASSERT_EQ(drawn.size(), installed.size());
    // A pixmap keeps its pixels premultiplied: compare in that form.
    EXPECT_TRUE(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                installed.convertToFormat(QImage::Format_ARGB32_Premultiplied))
        << "the icon's image differs from the theme icon";
  }
}

// An unknown name is an error result with a message that names the template, not a null or an
// empty template.
TEST(ProgramResourceScript, AMissingTemplateIsAnErrorForTheCaller) {
  const Result<DialogTemplate> loaded = LoadDialogTemplate("DIALOG_9");
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error().message, "there is no dialog template DIALOG_9");
}

// The script uses a block comment before the name, BEGIN/END given as braces, a parenthesised
// style and a number with an L suffix, all of which must be read.
TEST(ResourceScriptReader, ReadsStringEscapesNumbersAndStyleExpressions) {
  const Result<ResourceScript> result = ParseResourceScript(
      "/* a block\n comment */ X DIALOG DISCARDABLE 1, 2, 3, 4\n"
      "STYLE WS_POPUP | WS_CAPTION | NOT WS_SYSMENU | 0x0100L\n"
      "FONT 8, \"Helv\"\n"
      "{\n"
      "  CONTROL \"a\\rb \"\"q\"\" \\261\\x41\", 0xFFFF, \"static\", (WS_CHILD | 3), -1, 0, 5, 6\n"
      "}\n");
  ASSERT_TRUE(result) << result.error().Text();
  const DialogTemplate& dialog = result->dialogs.at(0);
  // The expected style has the WS_SYSMENU bits cleared from WS_CAPTION, so NOT removes bits rather
  // than adding their complement.
  EXPECT_EQ(dialog.style, WS_POPUP | (WS_CAPTION & ~WS_SYSMENU) | 0x0100u);
  EXPECT_EQ(dialog.fontPointSize, 8);
  EXPECT_EQ(dialog.fontName, "Helv");
  const ControlTemplate& control = dialog.controls.at(0);
  // The escapes trace as follows: \r stays a carriage return, a doubled quote is one quote, octal
  // 261 is 2*64+6*8+1 = 177 = 0xB1, and \x41 is A. The expected text is split into two literals
  // because "\xB1A" would be read by C++ as the single hex escape B1A.
  EXPECT_EQ(control.text,
            "a\rb \"q\" \xB1"
            "A");
  // The identifier is read as a 16-bit value, so 0xFFFF becomes -1, the same id the rows above use
  // for controls without one.
  EXPECT_EQ(control.id, -1) << "0xFFFF is the identifier -1";
  EXPECT_EQ(control.style, WS_CHILD | 3u);
  // A leading minus is accepted in coordinates.
  EXPECT_EQ(control.x, -1);
}

TEST(ResourceScriptReader, MalformedScriptsGiveThePlaceAndTheFault) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"D DIALOG 0, 0, 10, 10\nSTYLE WS_NOSUCH\nBEGIN\nEND\n",
       "line 2, column 7: unknown style WS_NOSUCH"},
      {"D DIALOG 0, 0, 10, 10\nBEGIN\n CONTROL \"x\", 1, \"edit\", WS_CHILD, 1, 2, 3\nEND\n",
       "line 4, column 1: ',' was expected"},
      {"D DIALOG 0, 0, 10, 10\nBEGIN\n CONTROL \"open, 1\nEND\n",
       "line 3, column 10: unterminated string"},
      {"D DIALOG 0, 0, 10, 10\nBEGIN\n CONTROL \"a\\qb\", 1\nEND\n",
       "line 3, column 10: unknown escape \\q"},
      {"D DIALOG 0, 0, 10, 10\nBEGIN\n CONTROL \"\\x\", 1\nEND\n",
       "line 3, column 10: bad \\x escape"},
      {"D DIALOG 0, 0, 10, 10\nBEGIN\n CONTROL \"\\400\", 1\nEND\n",
       "line 3, column 10: octal escape beyond one byte"},
      {"/* two\nlines */ D DIALOG 0, 0, 10, 10\nBEGIN\n", "line 4, column 1: END was expected"},
      {"D DIALOG 0, 0, 10\n", "line 2, column 1: ',' was expected"},
      {"D DIALOG 0, 0x, 10, 10\n", "line 1, column 13: bad number"},
      {"D MENU\n", "line 1, column 3: unknown resource type MENU"},
      {"D DIALOG 0, 0, 10, 10\nBEGIN\n LTEXT \"x\", 1, 2, 3, 4, 5\nEND\n",
       "line 3, column 2: CONTROL was expected, not LTEXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const Result<ResourceScript> result = ParseResourceScript(c.script);
    ASSERT_FALSE(result);
    // Text() joins the place and the message in the form "line L, column C: message".
    EXPECT_EQ(result.error().Text(), c.error);
  }
}

}  // namespace
