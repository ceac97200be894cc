/*
 * Keeps every menu of the process in one table, mapping handles to item lists and windows to their
 * menu bars; handles come from a counter that starts at 1, so 0 means no menu. Items refer to
 * sub-menus by handle: lookups by command walk down through them depth first, while lookups by
 * position stay in the menu named. Each call that changes a menu or a bar ends in changed(), which
 * has the tracker lay out whatever is open again.
 */
#include "platform/menu.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/menu_internal.h"
#include "platform/menu_template.h"
#include "platform/menu_tracker.h"

namespace plat {
namespace {

using detail::MenuItem;
using detail::MenuRecord;

// Node-based maps, so a MenuRecord's address stays valid while other records are added or erased.
struct Menus {
  std::map<HMENU, MenuRecord> records;
  std::map<HWND, HMENU> windowMenus;
  HMENU next = 1;
};

Menus& menus() {
  static Menus m;
  return m;
}

HMENU create(bool bar) {
  Menus& m = menus();
  const HMENU handle = m.next++;
  m.records[handle].bar = bar;
  return handle;
}

// The menu and position an item reference names; by command the search goes into sub-menus.
struct Place {
  MenuRecord* menu = nullptr;
  std::size_t pos = 0;
};

// Depth first in item order, so a match inside an earlier sub-menu beats a later item; only the
// low 16 bits of id are compared, sub-menu items and separators never match, and menus more than
// 32 levels down are not searched.
Place findByCommand(HMENU handle, UINT id, int depth) {
  MenuRecord* record = detail::FindMenu(handle);
  if (!record || depth > 32) return {};
  for (std::size_t i = 0; i < record->items.size(); ++i) {
    const MenuItem& item = record->items[i];
    if (item.flags & MF_POPUP) {
      if (const Place inner = findByCommand(item.sub, id, depth + 1); inner.menu) return inner;
    } else if (!item.isSeparator() && item.id == (id & 0xFFFF)) {
      return {record, i};
    }
  }
  return {};
}

Place locate(HMENU handle, UINT item, UINT flags) {
  if (flags & MF_BYPOSITION) {
    MenuRecord* record = detail::FindMenu(handle);
    if (!record || item >= record->items.size()) return {};
    return {record, item};
  }
  return findByCommand(handle, item, 0);
}

// Whether menu is target or holds it somewhere below: such a sub-menu would make a loop.
bool reaches(HMENU menu, HMENU target, int depth) {
  if (menu == target) return true;
  const MenuRecord* record = detail::FindMenu(menu);
  // A chain more than 64 levels deep counts as reaching the target, so describe refuses it as it
  // would a loop.
  if (!record || depth > 64) return depth > 64;
  for (const MenuItem& item : record->items)
    if ((item.flags & MF_POPUP) && reaches(item.sub, target, depth + 1)) return true;
  return false;
}

// What an insertion or modification describes.
bool describe(HMENU into, UINT flags, std::uintptr_t idOrMenu, const char* text, MenuItem* out) {
  // Only kind and state bits are kept; MF_BYPOSITION only steers the lookup.
  out->flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
  if (flags & MF_POPUP) {
    const auto sub = static_cast<HMENU>(idOrMenu);
    // Refuses, for example, putting A under B when B already sits somewhere under A.
    if (!detail::FindMenu(sub) || reaches(sub, into, 0)) return false;
    out->sub = static_cast<HMENU>(idOrMenu);
  } else if (!(flags & MF_SEPARATOR)) {
    // Cut to 16 bits: 0x12345 is stored as 0x2345.
    out->id = static_cast<UINT>(idOrMenu & 0xFFFF);
  }
  if (!(flags & MF_SEPARATOR) && text) out->text = text;
  return true;
}

void changed() {
  menu::Refresh();
}

// Sets an item's state bits of `mask` as `flags` has them; the bits before, or -1 without the item.
int replaceState(HMENU menu, UINT item, UINT flags, UINT mask) {
  const Place place = locate(menu, item, flags);
  if (!place.menu) return -1;
  UINT& state = place.menu->items[place.pos].flags;
  // CheckMenuItem(m, id, MF_BYCOMMAND | MF_CHECKED) on an unchecked item returns 0 and sets the
  // bit; repeating it returns MF_CHECKED, 8.
  const int previous = static_cast<int>(state & mask);
  state = (state & ~mask) | (flags & mask);
  changed();
  return previous;
}

}  // namespace

namespace detail {

MenuRecord* FindMenu(HMENU menu) {
  auto& records = menus().records;
  const auto it = records.find(menu);
  return it == records.end() ? nullptr : &it->second;
}

const std::map<HWND, HMENU>& WindowMenus() {
  return menus().windowMenus;
}

void ResetMenus() {
  // The handle counter restarts at 1 along with the empty table.
  menus() = Menus{};
  menu::Reset();
}

}  // namespace detail

HMENU CreateMenu() {
  return create(true);
}

HMENU CreatePopupMenu() {
  return create(false);
}

bool DestroyMenu(HMENU menu) {
  Menus& m = menus();
  const auto it = m.records.find(menu);
  if (it == m.records.end()) return false;
  // Sub-menu handles are gathered before the erase destroys the items that hold them; windows
  // showing this menu lose their bar. A sub-menu also held by another menu is destroyed all the
  // same.
  std::vector<HMENU> subs;
  for (const MenuItem& item : it->second.items)
    if (item.flags & MF_POPUP) subs.push_back(item.sub);
  m.records.erase(it);
  for (auto w = m.windowMenus.begin(); w != m.windowMenus.end();)
    w = w->second == menu ? m.windowMenus.erase(w) : std::next(w);
  for (const HMENU sub : subs) DestroyMenu(sub);
  changed();
  return true;
}

bool IsMenu(HMENU menu) {
  return detail::FindMenu(menu) != nullptr;
}

bool InsertMenu(HMENU menu, UINT item, UINT flags, std::uintptr_t idOrMenu, const char* text) {
  MenuRecord* record = detail::FindMenu(menu);
  MenuItem added;
  if (!record || !describe(menu, flags, idOrMenu, text, &added)) return false;
  std::size_t pos = record->items.size();
  if (flags & MF_BYPOSITION) {
    // Past the end (the platform's -1 included) appends.
    pos = std::min<std::size_t>(item, record->items.size());
  } else if (item != kMenuItemNotFound) {
    // By command the new item goes in front of the found one, inside whichever sub-menu holds it;
    // kMenuItemNotFound by command appends to menu itself.
    const Place place = findByCommand(menu, item, 0);
    if (!place.menu) return false;
    record = place.menu;
    pos = place.pos;
  }
  record->items.insert(record->items.begin() + static_cast<std::ptrdiff_t>(pos), added);
  changed();
  return true;
}

bool AppendMenu(HMENU menu, UINT flags, std::uintptr_t idOrMenu, const char* text) {
  // kMenuItemNotFound as a position is clamped to the item count.
  return InsertMenu(menu, kMenuItemNotFound, flags | MF_BYPOSITION, idOrMenu, text);
}

bool ModifyMenu(HMENU menu, UINT item, UINT flags, std::uintptr_t idOrMenu, const char* text) {
  const Place place = locate(menu, item, flags);
  MenuItem replacement;
  if (!place.menu || !describe(menu, flags, idOrMenu, text, &replacement)) return false;
  // The whole item is replaced: state bits missing from flags are cleared, and a sub-menu the old
  // item held is kept, not destroyed.
  place.menu->items[place.pos] = replacement;
  changed();
  return true;
}

bool RemoveMenu(HMENU menu, UINT item, UINT flags) {
  const Place place = locate(menu, item, flags);
  if (!place.menu) return false;
  place.menu->items.erase(place.menu->items.begin() + static_cast<std::ptrdiff_t>(place.pos));
  changed();
  return true;
}

bool DeleteMenu(HMENU menu, UINT item, UINT flags) {
  const Place place = locate(menu, item, flags);
  if (!place.menu) return false;
  // Read before the erase; 0 for a command item, which skips the destroy.
  const HMENU sub = place.menu->items[place.pos].sub;
  place.menu->items.erase(place.menu->items.begin() + static_cast<std::ptrdiff_t>(place.pos));
  if (sub) DestroyMenu(sub);
  changed();
  return true;
}

int CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  return replaceState(menu, item, flags, MF_CHECKED);
}

// MF_GRAYED and MF_DISABLED are replaced together, so the previous value is 0, 1, 2 or 3.
int EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  return replaceState(menu, item, flags, MF_GRAYED | MF_DISABLED);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  const Place place = locate(menu, item, flags);
  if (!place.menu) return kMenuItemNotFound;
  const MenuItem& found = place.menu->items[place.pos];
  // A sub-menu item holding 3 items, with no other bits, reports 0x10 | 0x300 = 0x310; counts
  // above 255 read as 255.
  UINT state = found.flags;
  // A sub-menu item carries its item count in the high byte, as the platform reports it.
  if (found.flags & MF_POPUP)
    if (const MenuRecord* sub = detail::FindMenu(found.sub))
      state |= static_cast<UINT>(std::min<std::size_t>(sub->items.size(), 255)) << 8;
  return state;
}

int GetMenuItemCount(HMENU menu) {
  const MenuRecord* record = detail::FindMenu(menu);
  return record ? static_cast<int>(record->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int pos) {
  const MenuRecord* record = detail::FindMenu(menu);
  if (!record || pos < 0 || static_cast<std::size_t>(pos) >= record->items.size())
    return kMenuItemNotFound;
  const MenuItem& item = record->items[static_cast<std::size_t>(pos)];
  return (item.flags & MF_POPUP) ? kMenuItemNotFound : item.id;
}

HMENU GetSubMenu(HMENU menu, int pos) {
  const MenuRecord* record = detail::FindMenu(menu);
  if (!record || pos < 0 || static_cast<std::size_t>(pos) >= record->items.size()) return 0;
  const MenuItem& item = record->items[static_cast<std::size_t>(pos)];
  return (item.flags & MF_POPUP) && detail::FindMenu(item.sub) ? item.sub : 0;
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int max, UINT flags) {
  const Place place = locate(menu, item, flags);
  // A missing item and an empty text both give 0.
  if (!place.menu) return 0;
  const std::string& text = place.menu->items[place.pos].text;
  if (!buffer || max <= 0) return static_cast<int>(text.size());
  // "Open" with max 3 copies "Op" and a terminator and returns 2.
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(max - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

bool SetMenu(HWND hwnd, HMENU menu) {
  if (!IsWindow(hwnd)) return false;
  if (menu && !detail::FindMenu(menu)) return false;
  // menu 0 removes the window's bar.
  if (menu)
    menus().windowMenus[hwnd] = menu;
  else
    menus().windowMenus.erase(hwnd);
  changed();
  return true;
}

HMENU GetMenu(HWND hwnd) {
  const auto& w = menus().windowMenus;
  const auto it = w.find(hwnd);
  // Entries for destroyed windows stay in the map, so the window is checked on each lookup.
  return it == w.end() || !IsWindow(hwnd) ? 0 : it->second;
}

bool DrawMenuBar(HWND hwnd) {
  if (!GetMenu(hwnd)) return false;
  changed();
  return true;
}

bool TrackPopupMenu(HMENU menu, UINT /*flags*/, int x, int y, HWND owner) {
  if (!detail::FindMenu(menu) || !IsWindow(owner)) return false;
  return menu::Open(menu, owner, {x, y});
}

void EndMenu() {
  menu::Close();
}

HMENU LoadMenuIndirect(const std::uint8_t* data, std::size_t size) {
  MenuTemplate parsed;
  if (!ReadMenuTemplate(data, size, &parsed)) return 0;
  // The template's top level becomes a bar; each pop-up is filled before it is appended, so a
  // sub-menu is complete when it is attached.
  const HMENU bar = CreateMenu();
  // Builds depth first; the template reader has already bounded the nesting.
  struct Builder {
    static void fill(HMENU into, const std::vector<MenuTemplateItem>& items) {
      for (const MenuTemplateItem& item : items) {
        if (item.flags & MF_POPUP) {
          const HMENU sub = CreatePopupMenu();
          fill(sub, item.children);
          AppendMenu(into, item.flags, sub, item.text.c_str());
        } else {
          AppendMenu(into, item.flags, item.id, item.text.c_str());
        }
      }
    }
  };
  Builder::fill(bar, parsed.items);
  return bar;
}

}  // namespace plat
