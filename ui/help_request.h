// SPDX-License-Identifier: MIT
// How a plain Qt Widgets window asks for help: the topic of a keyword in the program's help file,
// shown by the help viewer. The map and Spots windows ask through this alone; which layer serves
// the request is no business of theirs.
#pragma once

class QWidget;

namespace bazvik {

// Shows the topic of the help file that `keyword` finds, on behalf of `requester` (the window
// that takes the keyboard back when the viewer closes). A help file that cannot be found, or a
// keyword it lacks, is reported to the user by the viewer itself.
void RequestHelp(QWidget* requester, const char* keyword);

}  // namespace bazvik
