#pragma once

// The menu records behind the handles, for the platform's own menu pieces.

#include <map>
#include <string>
#include <vector>

#include "platform/menu.h"

namespace plat::detail {

struct MenuItem {
  UINT flags = 0;  // MF_ bits: kind and state
  UINT id = 0;     // command identifier, 16 bits as the messages carry it
  HMENU sub = 0;   // MF_POPUP items
  std::string text;
  bool isSeparator() const { return (flags & MF_SEPARATOR) != 0; }
  bool isGreyed() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
};

struct MenuRecord {
  bool bar = false;
  std::vector<MenuItem> items;
};

MenuRecord* FindMenu(HMENU menu);
// Windows that show a menu bar, and their bars.
const std::map<HWND, HMENU>& WindowMenus();

}  // namespace plat::detail
