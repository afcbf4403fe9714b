// SPDX-License-Identifier: MIT
// Telling a screen reader of a change it would otherwise not hear: a new answer, a status line's
// message, a failure. The windows announce through here (the main window's answers, the map
// window's status line); Qt 6.4 has no announcement of its own, so the text becomes the source
// widget's accessible description, whose change Qt sends to the screen reader each time it is
// set, and a failure is sent as an alert besides.
#pragma once

#include <QString>
#include <functional>

class QAccessibleEvent;
class QWidget;

namespace bazvik {

enum class Announcement {
  kChange,   // a new state: read when the screen reader reads the widget or follows its changes
  kFailure,  // something went wrong: an alert besides
};

// Says `text` on `source` (a widget that stands for what changed: the field typed in, the status
// bar), also when it is the text said last, so that a repeated failure is heard again.
void Announce(QWidget* source, const QString& text, Announcement kind);

// What a test may replace (see HACKING.md, "Test seams"): where the alert of a failure goes
// (QAccessible::updateAccessibility), which Qt hands the platform only while a screen reader
// listens.
struct AnnouncementSlots {
  std::function<void(QAccessibleEvent& alert)> sendAlert;
};
AnnouncementSlots& TheAnnouncementSlots();

}  // namespace bazvik
