// SPDX-License-Identifier: MIT
// The resource script reader: turns the text of a resource script (DIALOG templates with their
// STYLE, CLASS, CAPTION, FONT and CONTROL lines, and ICON lines) into plain records. The dialog
// factory reads bazvik.rc with it at run time; tests read it against the expected templates.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "ui/platform/platform_constants.h"

namespace bazvik::platform {

// One CONTROL line. Positions and sizes are in dialog units; texts are single-byte (Latin-1).
struct ControlTemplate {
  std::string text;
  int id = 0;
  std::string className;  // as written: "edit", "static", "BorBtn", ...
  StyleBits style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogTemplate {
  std::string name;  // as written in the script, e.g. DIALOG_1
  StyleBits style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  std::string className;             // empty: the platform's own dialog class
  std::string caption;
  std::string menuName;   // empty: no menu
  int fontPointSize = 0;  // 0: no FONT line, the system font
  std::string fontName;
  std::vector<ControlTemplate> controls;  // in template order
};

struct IconResource {
  std::string name;
  std::string fileName;  // relative to the script
};

struct ResourceScript {
  std::vector<DialogTemplate> dialogs;
  std::vector<IconResource> icons;

  // Resource names are not case-sensitive: "icon_1" finds ICON_1.
  const DialogTemplate* FindDialog(std::string_view name) const;
  const IconResource* FindIcon(std::string_view name) const;
};

// Reads the whole script. Style expressions may combine the style names that the dialog factory
// and its control classes honour, and numbers (decimal, 0x hex, optional L suffix; for classes
// whose styles have no names here), with | and NOT; a style name of the classic platform that
// nothing here realises (ES_MULTILINE, WS_VSCROLL, ...) is an error that says so. Strings take
// the usual escapes (\r, \n, \t, \\, \", octal \ooo, hex \xhh, and "" for a quote).
// Anything else is an error, which names the line and column where the script goes wrong.
Result<ResourceScript> ParseResourceScript(std::string_view text);

}  // namespace bazvik::platform
