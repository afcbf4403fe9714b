// SPDX-License-Identifier: MIT
// The system menu: the program's own model of a window's system menu (Restore, Move, Size,
// Minimize, Maximize, Close and what the program adds), shown by the window on a right click,
// Alt+Space, Shift+F10 and the Menu key. Choosing an item sends WM_SYSCOMMAND with its
// identifier. Window code edits it through GetSystemMenu, ModifyMenu and AppendMenu
// (window_functions.h); the main window adds its commands there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/platform/platform_constants.h"

namespace bazvik::platform {

class SystemMenu {
 public:
  struct Item {
    std::uint32_t id = 0;
    std::string text;         // with & before the mnemonic and \t before the shortcut text
    std::uint32_t flags = 0;  // MF_GRAYED, MF_DISABLED, MF_SEPARATOR, MF_CHECKED
  };

  // The standard items for a window of `style`: a top window gets Restore, Move, Size,
  // Minimize, Maximize, a separator and Close, with what its style does not allow grayed; a
  // popup dialog gets Move and Close.
  explicit SystemMenu(StyleBits style);

  const std::vector<Item>& Items() const { return items_; }
  // The item with identifier `id`, nullptr when there is none.
  const Item* FindById(std::uint32_t id) const;

  bool Modify(std::uint32_t position, std::uint32_t flags, std::uint32_t id, std::string_view text);
  bool Append(std::uint32_t flags, std::uint32_t id, std::string_view text);

 private:
  std::vector<Item> items_;
};

}  // namespace bazvik::platform
