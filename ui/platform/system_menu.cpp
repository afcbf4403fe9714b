// SPDX-License-Identifier: MIT
#include "ui/platform/system_menu.h"

#include <algorithm>

namespace bazvik::platform {

SystemMenu::SystemMenu(StyleBits style) {
  // WS_POPUP is tested first, so a popup gets only Move and Close, both enabled (flags 0),
  // whatever its other style bits.
  if ((style & WS_POPUP) != 0) {
    items_ = {{SC_MOVE, "&Move", 0}, {SC_CLOSE, "&Close\tAlt+F4", 0}};
    return;
  }
  // For example, a style with WS_THICKFRAME but no WS_MINIMIZEBOX leaves Size enabled and Minimize
  // grayed; Restore is grayed for every style.
  const auto grayedUnless = [style](StyleBits needed) {
    return (style & needed) != 0 ? MF_ENABLED : MF_GRAYED;
  };
  items_ = {
      {SC_RESTORE, "&Restore", MF_GRAYED},
      {SC_MOVE, "&Move", MF_ENABLED},
      {SC_SIZE, "&Size", grayedUnless(WS_THICKFRAME)},
      {SC_MINIMIZE, "Mi&nimize", grayedUnless(WS_MINIMIZEBOX)},
      {SC_MAXIMIZE, "Ma&ximize", grayedUnless(WS_MAXIMIZEBOX)},
      {0, "", MF_SEPARATOR},
      {SC_CLOSE, "&Close\tAlt+F4", MF_ENABLED},
  };
}

const SystemMenu::Item* SystemMenu::FindById(std::uint32_t id) const {
  const auto it = std::find_if(items_.begin(), items_.end(), [id](const Item& item) {
    // Separators are skipped, so an id of 0 does not match the separator's id of 0.
    return (item.flags & MF_SEPARATOR) == 0 && item.id == id;
  });
  return it == items_.end() ? nullptr : &*it;
}

bool SystemMenu::Modify(std::uint32_t position, std::uint32_t flags, std::uint32_t id,
                        std::string_view text) {
  std::vector<Item>::iterator it;
  // With MF_BYPOSITION, `position` is an index into the items; without it, it is the id of the
  // item to replace, and the first non-separator with that id is taken.
  if ((flags & MF_BYPOSITION) != 0) {
    if (position >= items_.size()) return false;
    it = items_.begin() + static_cast<std::ptrdiff_t>(position);
  } else {
    it = std::find_if(items_.begin(), items_.end(), [position](const Item& item) {
      return (item.flags & MF_SEPARATOR) == 0 && item.id == position;
    });
    if (it == items_.end()) return false;
  }
  *it = Item{id, std::string(text), flags & ~MF_BYPOSITION};
  // The item was replaced whole, with MF_BYPOSITION left out of the stored flags, so those flags
  // describe only the item.
  return true;
}

bool SystemMenu::Append(std::uint32_t flags, std::uint32_t id, std::string_view text) {
  // Never fails and does not check ids; with a duplicate id, FindById and Modify find the earlier
  // item.
  items_.push_back(Item{id, std::string(text), flags & ~MF_BYPOSITION});
  return true;
}

}  // namespace bazvik::platform
