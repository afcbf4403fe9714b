/*
 * Holds one process-wide help routine and hands each WinHelp request to it, accepting requests
 * itself while empty.
 */
#include "ui/platform/help.h"

HelpRoutine& HelpViewerSlot() {
  static HelpRoutine slot;
  return slot;
}

bool WinHelp(QWidget* requester, std::string_view helpFile, std::uint32_t command,
             std::string_view data) {
  const HelpRoutine& viewer = HelpViewerSlot();
  return viewer ? viewer(requester, helpFile, command, data) : true;
}
