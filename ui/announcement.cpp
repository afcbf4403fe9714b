// SPDX-License-Identifier: MIT
#include "ui/announcement.h"

#include <QAccessible>
#include <QWidget>

namespace bazvik {

AnnouncementSlots& TheAnnouncementSlots() {
  static AnnouncementSlots kept{
      [](QAccessibleEvent& alert) { QAccessible::updateAccessibility(&alert); }};
  return kept;
}

void Announce(QWidget* source, const QString& text, Announcement kind) {
  if (source == nullptr) return;
  // Qt sends the description's change each time it is set, the same text too.
  source->setAccessibleDescription(text);
  if (kind == Announcement::kFailure) {
    QAccessibleEvent alert(source, QAccessible::Alert);
    TheAnnouncementSlots().sendAlert(alert);
  }
}

}  // namespace bazvik
