/*
 * Runs the open menu as one process-wide Tracker: the owner window, a stack of Levels in which
 * each after the first is the sub-menu of the item selected above it, and whether the root is a
 * drop-down of the owner's bar. MouseMove, MouseButton and Key take input events and return
 * whether the menu used them; choosing a command closes everything and posts WM_COMMAND to the
 * owner. Bar geometry is not stored but worked out again from the window each time, menu.cpp calls
 * Refresh after each change, and Shown turns the state into what the overlay draws.
 */
#include "platform/menu_tracker.h"

#include <algorithm>
#include <cctype>

#include "platform/menu_internal.h"
#include "platform/messages.h"
#include "platform/overlay.h"
#include "platform/overlay_text.h"
#include "platform/state.h"

namespace plat::menu {
namespace {

using detail::FindMenu;
using detail::MenuItem;
using detail::MenuRecord;

constexpr int kBorder = 3;
constexpr int kCheckColumn = 22;
constexpr int kArrowColumn = 22;
constexpr int kTextGap = 18;
constexpr int kBarPadding = 10;

// origin is where the level was asked to open, rect where it ended up on screen, items one
// rectangle per item of the record; selected is -1 for none.
struct Level {
  HMENU menu = 0;
  Point origin;
  Rect rect;
  std::vector<Rect> items;
  int selected = -1;
};

struct Tracker {
  bool open = false;
  HWND owner = 0;        // gets the commands
  bool fromBar = false;  // the owner's menu bar opened it; levels[0] is barIndex's drop-down
  int barIndex = -1;
  std::vector<Level> levels;
  bool pressed = false;  // a button went down since the menu opened
};

Tracker& tracker() {
  static Tracker t;
  return t;
}

// The press that dismissed a menu keeps its release from the window below too.
bool swallowRelease = false;

// "&File" shows as "File" and "Save && Quit" as "Save & Quit".
std::string withoutAmpersands(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out.push_back(text[i]);
    } else if (i + 1 < text.size() && text[i + 1] == '&') {
      out.push_back('&');  // "&&" shows one '&'
      ++i;
    }
  }
  return out;
}

// Upper-cased to compare with letter virtual keys: "E&xit" gives 'X'; "&&" is skipped, and text
// without a mnemonic gives 0.
char mnemonicOf(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

// The first visible top-level window, whose bar takes clicks and F10.
HWND frontWindow() {
  for (HWND h : detail::state().topLevels)
    if (IsWindowVisible(h)) return h;
  return 0;
}

Rect screenBounds() {
  const Screen& s = detail::state().screen;
  return {0, 0, s.width, s.height};
}

bool contains(const Rect& r, Point p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The bar along the top of a window, its items side by side.
struct Bar {
  HWND window = 0;
  HMENU menu = 0;
  Rect rect;
  std::vector<Rect> items;
};

// A window without a menu gives an empty Bar (menu 0, no items). Items run left to right from
// kBorder inside the window, each as wide as its shown text plus kBarPadding on both sides.
Bar barOf(HWND window) {
  Bar bar;
  bar.window = window;
  bar.menu = GetMenu(window);
  const MenuRecord* record = FindMenu(bar.menu);
  if (!record) return {};
  const Rect w = GetWindowRect(window);
  bar.rect = {w.left, w.top, w.right, w.top + kItemHeight};
  int x = w.left + kBorder;
  for (const MenuItem& item : record->items) {
    const int width =
        overlay::TextWidth(withoutAmpersands(item.text), kFontPixels, false) + 2 * kBarPadding;
    bar.items.push_back({x, bar.rect.top, x + width, bar.rect.bottom});
    x += width;
  }
  return bar;
}

Bar frontBar() {
  return barOf(frontWindow());
}

// Widest text 60 gives 6 + 22 + 60 + 18 + 22 = 128. A level that would run off the right or bottom
// is moved left or up, but never past the left or top edge.
void layout(Level* level) {
  level->items.clear();
  const MenuRecord* record = FindMenu(level->menu);
  if (!record) return;
  int textWidth = 0;
  int height = 2 * kBorder;
  for (const MenuItem& item : record->items) {
    textWidth =
        std::max(textWidth, overlay::TextWidth(withoutAmpersands(item.text), kFontPixels, false));
    height += item.isSeparator() ? kSeparatorHeight : kItemHeight;
  }
  const int width = 2 * kBorder + kCheckColumn + textWidth + kTextGap + kArrowColumn;
  const Rect bounds = screenBounds();
  int x = level->origin.x, y = level->origin.y;
  if (x + width > bounds.right) x = std::max(bounds.left, bounds.right - width);
  if (y + height > bounds.bottom) y = std::max(bounds.top, bounds.bottom - height);
  level->rect = {x, y, x + width, y + height};
  int top = y + kBorder;
  for (const MenuItem& item : record->items) {
    const int h = item.isSeparator() ? kSeparatorHeight : kItemHeight;
    level->items.push_back({x + kBorder, top, x + width - kBorder, top + h});
    top += h;
  }
}

// Shows the change at the next presentation.
void showAnew() {
  overlay::ShowAnew();
}

const MenuItem* itemAt(const Level& level, int pos) {
  const MenuRecord* record = FindMenu(level.menu);
  if (!record || pos < 0 || static_cast<std::size_t>(pos) >= record->items.size()) return nullptr;
  return &record->items[static_cast<std::size_t>(pos)];
}

// The owner gets WM_INITMENUPOPUP, with the new level's index, before the menu is looked up, so it
// may change the menu first; a menu that is gone opens no level.
void openLevel(HMENU menu, Point origin, int select) {
  Tracker& t = tracker();
  SendMessage(t.owner, WM_INITMENUPOPUP, menu, static_cast<LPARAM>(t.levels.size()));
  if (!FindMenu(menu)) return;
  Level level;
  level.menu = menu;
  level.origin = origin;
  layout(&level);
  level.selected = select;
  t.levels.push_back(level);
}

// Opens the sub-menu of the selected item of the deepest level.
bool openSelectedSub(bool selectFirst) {
  Tracker& t = tracker();
  // Copies: opening a level grows the list the references would point into.
  const Level parent = t.levels.back();
  const MenuItem* item = itemAt(parent, parent.selected);
  if (!item || !(item->flags & MF_POPUP) || item->isGreyed() || !FindMenu(item->sub)) return false;
  const Rect r = parent.items[static_cast<std::size_t>(parent.selected)];
  const HMENU sub = item->sub;
  // Up by kBorder so the sub-menu's first item lines up with the selected one.
  openLevel(sub, {r.right, r.top - kBorder}, selectFirst ? 0 : -1);
  Level& opened = t.levels.back();
  // The handle check confirms a level was added. If layout pulled it left of the parent item, it
  // opens left of the parent instead: parent left 500 and width 128 give x 372.
  if (opened.menu == sub && opened.rect.left < r.right) {
    // No room on the right: open to the left of the parent instead.
    opened.origin.x = std::max(0, parent.rect.left - opened.rect.width());
    layout(&opened);
  }
  return true;
}

void openBarMenu(const Bar& bar, int index, bool selectFirst) {
  Tracker& t = tracker();
  // Switching between items of one bar keeps the tracker and skips WM_INITMENU; otherwise
  // everything starts afresh. A bar item without a drop-down, or greyed, stays highlighted with no
  // levels.
  const bool wasOpen = t.open && t.fromBar && t.owner == bar.window;
  if (!wasOpen) {
    t = Tracker{};
    SendMessage(bar.window, WM_INITMENU, bar.menu, 0);
  }
  t.open = true;
  t.owner = bar.window;
  t.fromBar = true;
  t.barIndex = index;
  t.levels.clear();
  const HMENU sub = GetSubMenu(bar.menu, index);
  if (sub && !(GetMenuState(bar.menu, static_cast<UINT>(index), MF_BYPOSITION) & MF_GRAYED)) {
    const Rect& r = bar.items[static_cast<std::size_t>(index)];
    openLevel(sub, {r.left, r.bottom}, selectFirst ? 0 : -1);
  }
  showAnew();
}

void choose(UINT id) {
  // Read before Close resets the tracker.
  const HWND owner = tracker().owner;
  Close();
  PostMessage(owner, WM_COMMAND, id & 0xFFFF, 0);
}

// Activates an item of the deepest level: a command is chosen, a sub-menu opened.
void activate(int pos) {
  // A greyed command is only selected; a sub-menu item opens with its first item selected;
  // separators and invalid positions, -1 included, do nothing.
  Tracker& t = tracker();
  Level& level = t.levels.back();
  const MenuItem* item = itemAt(level, pos);
  if (!item || item->isSeparator()) return;
  level.selected = pos;
  if (item->flags & MF_POPUP) {
    openSelectedSub(true);
  } else if (!item->isGreyed()) {
    choose(item->id);
    return;
  }
  showAnew();
}

void moveSelection(int step) {
  Level& level = tracker().levels.back();
  const int count = static_cast<int>(level.items.size());
  int pos = level.selected;
  // Tries each item at most once, wrapping and skipping separators, so a level of only separators
  // keeps its selection. With 4 items Down from 3 goes to 0; with none selected Down starts at the
  // first, Up at the last.
  for (int tries = 0; tries < count; ++tries) {
    pos = pos < 0 ? (step > 0 ? 0 : count - 1) : (pos + step + count) % count;
    const MenuItem* item = itemAt(level, pos);
    if (item && !item->isSeparator()) {
      level.selected = pos;
      break;
    }
  }
  showAnew();
}

// The deepest open level and item under a point.
bool hit(Point p, int* levelIndex, int* itemIndex) {
  const Tracker& t = tracker();
  // Deepest first, since sub-menus lie over their parents; itemIndex stays -1 on a border.
  for (int l = static_cast<int>(t.levels.size()) - 1; l >= 0; --l) {
    const Level& level = t.levels[static_cast<std::size_t>(l)];
    if (!contains(level.rect, p)) continue;
    *levelIndex = l;
    *itemIndex = -1;
    for (std::size_t i = 0; i < level.items.size(); ++i)
      if (contains(level.items[i], p)) *itemIndex = static_cast<int>(i);
    return true;
  }
  return false;
}

int barItemAt(const Bar& bar, Point p) {
  for (std::size_t i = 0; i < bar.items.size(); ++i)
    if (contains(bar.items[i], p)) return static_cast<int>(i);
  return -1;
}

// Exact, case-sensitive match on the shown text.
int findByText(HMENU menu, const std::string& name) {
  const MenuRecord* record = FindMenu(menu);
  if (!record) return -1;
  for (std::size_t i = 0; i < record->items.size(); ++i)
    if (!record->items[i].isSeparator() && withoutAmpersands(record->items[i].text) == name)
      return static_cast<int>(i);
  return -1;
}

}  // namespace

bool Open(HMENU popup, HWND owner, Point screen) {
  Close();
  // Sent before the checks so the owner can fill the menu; it counts as open only if a level
  // opened.
  SendMessage(owner, WM_INITMENU, popup, 0);
  Tracker& t = tracker();
  t.owner = owner;
  if (!FindMenu(popup) || !IsWindow(owner)) return false;
  openLevel(popup, screen, -1);
  t.open = !t.levels.empty();
  showAnew();
  return t.open;
}

void Close() {
  Tracker& t = tracker();
  const bool wasOpen = t.open;
  t = Tracker{};
  if (wasOpen) showAnew();
}

bool IsOpen() {
  return tracker().open;
}

HMENU OpenRoot() {
  const Tracker& t = tracker();
  if (!t.open) return 0;
  if (t.fromBar) return GetMenu(t.owner);
  return t.levels.empty() ? 0 : t.levels.front().menu;
}

// The first level whose menu is gone is dropped with all below it; each kept level is laid out
// again and loses a selection past its new item count. A bar menu stays open with no levels.
void Refresh() {
  Tracker& t = tracker();
  if (t.open) {
    for (std::size_t i = 0; i < t.levels.size(); ++i) {
      if (!FindMenu(t.levels[i].menu)) {
        t.levels.resize(i);
        break;
      }
      layout(&t.levels[i]);
      Level& l = t.levels[i];
      if (l.selected >= static_cast<int>(l.items.size())) l.selected = -1;
    }
    if (t.levels.empty() && !t.fromBar) t.open = false;
  }
  showAnew();
}

void Reset() {
  tracker() = Tracker{};
  swallowRelease = false;
}

bool MouseMove(Point p) {
  Tracker& t = tracker();
  if (!t.open) return false;
  int l = 0, i = 0;
  if (hit(p, &l, &i)) {
    Level& level = t.levels[static_cast<std::size_t>(l)];
    const MenuItem* item = itemAt(level, i);
    // Hovering a new item drops deeper levels and opens its sub-menu with nothing selected.
    if (i >= 0 && item && !item->isSeparator() && level.selected != i) {
      level.selected = i;
      t.levels.resize(static_cast<std::size_t>(l) + 1);
      openSelectedSub(false);
      showAnew();
    }
    return true;
  }
  if (t.fromBar) {
    const Bar bar = barOf(t.owner);
    const int index = barItemAt(bar, p);
    // Hovering another bar item switches drop-downs.
    if (index >= 0 && index != t.barIndex) openBarMenu(bar, index, false);
  }
  return true;
}

bool MouseButton(bool down, Point p) {
  Tracker& t = tracker();
  // Closed: the release after a dismissing press is swallowed once; a press on the front bar opens
  // its drop-down and counts as the press, so dragging to an item and releasing chooses it.
  if (!t.open) {
    if (!down) {
      const bool swallow = swallowRelease;
      swallowRelease = false;
      return swallow;
    }
    const Bar bar = frontBar();
    const int index = barItemAt(bar, p);
    if (index < 0) return false;
    openBarMenu(bar, index, false);
    tracker().pressed = true;
    return true;
  }
  int l = 0, i = 0;
  const bool inside = hit(p, &l, &i);
  if (down) {
    if (inside) {
      t.pressed = true;
      MouseMove(p);
      return true;
    }
    if (t.fromBar) {
      const Bar bar = barOf(t.owner);
      const int index = barItemAt(bar, p);
      // Pressing the open bar item again closes the menu.
      if (index == t.barIndex) {
        Close();
        swallowRelease = true;
        return true;
      }
      if (index >= 0) {
        openBarMenu(bar, index, false);
        tracker().pressed = true;
        return true;
      }
    }
    Close();  // a press outside dismisses the menu and goes no further
    swallowRelease = true;
    return true;
  }
  const bool pressed = t.pressed;
  t.pressed = false;
  // A release chooses only after a press and over an item; on a sub-menu item it does nothing,
  // since hovering already opened it.
  if (!inside || !pressed || i < 0) return true;
  t.levels.resize(static_cast<std::size_t>(l) + 1);
  const MenuItem* item = itemAt(t.levels.back(), i);
  if (item && !(item->flags & MF_POPUP)) activate(i);
  return true;
}

bool Key(int vk, bool down) {
  Tracker& t = tracker();
  // Closed, only an F10 press is taken, selecting the first item of the front bar's first
  // drop-down.
  if (!t.open) {
    if (!down || vk != VK_F10) return false;
    const Bar bar = frontBar();
    if (!bar.menu || bar.items.empty()) return false;
    openBarMenu(bar, 0, true);
    return true;
  }
  // Open, every key is taken; releases do nothing.
  if (!down) return true;
  // True when a sub-menu is open below the root level.
  const bool deepest = t.levels.size() > 1;
  switch (vk) {
    case VK_ESCAPE:
      if (deepest) {
        t.levels.pop_back();
        showAnew();
      } else {
        Close();
      }
      break;
    case VK_F10:
    case VK_MENU:
      Close();
      break;
    case VK_UP:
      if (!t.levels.empty()) moveSelection(-1);
      break;
    case VK_DOWN:
      if (!t.levels.empty()) moveSelection(1);
      break;
    case VK_RIGHT:
      if (!t.levels.empty() && openSelectedSub(true)) {
        showAnew();
      } else if (t.fromBar) {
        const Bar bar = barOf(t.owner);
        if (!bar.items.empty())
          openBarMenu(bar, (t.barIndex + 1) % static_cast<int>(bar.items.size()), true);
      }
      break;
    case VK_LEFT:
      if (deepest) {
        t.levels.pop_back();
        showAnew();
      } else if (t.fromBar) {
        const Bar bar = barOf(t.owner);
        const int n = static_cast<int>(bar.items.size());
        // With 5 bar items, Left from 0 goes to (0 + 5 - 1) % 5 = 4.
        if (n > 0) openBarMenu(bar, (t.barIndex + n - 1) % n, true);
      }
      break;
    case VK_RETURN:
      if (!t.levels.empty()) activate(t.levels.back().selected);
      break;
    default:
      if (t.levels.empty()) break;
      // The first item whose mnemonic equals the key is activated.
      if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
        const MenuRecord* record = FindMenu(t.levels.back().menu);
        if (!record) break;
        for (std::size_t i = 0; i < record->items.size(); ++i)
          if (mnemonicOf(record->items[i].text) == static_cast<char>(vk)) {
            activate(static_cast<int>(i));
            break;
          }
      }
      break;
  }
  return true;
}

// Chooses a command by the shown names along a path such as "File/Save As" without drawing
// anything; an empty result means success, otherwise the reason. Splitting keeps empty names, so
// "File//Open" looks for an item with empty text.
std::string ChoosePath(const std::string& path) {
  std::vector<std::string> names;
  for (std::size_t start = 0;;) {
    const std::size_t slash = path.find('/', start);
    names.push_back(path.substr(start, slash == std::string::npos ? slash : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  Tracker& t = tracker();
  HMENU current = 0;
  HWND owner = 0;
  // From the open menu's root, else from the front bar with WM_INITMENU sent as if it had been
  // opened.
  if (t.open) {
    owner = t.owner;
    current = t.fromBar ? GetMenu(t.owner) : t.levels.front().menu;
  } else if (const Bar bar = frontBar(); bar.menu) {
    owner = bar.window;
    current = bar.menu;
    SendMessage(owner, WM_INITMENU, current, 0);
  }
  if (!current) return "no menu is open";
  for (std::size_t n = 0; n < names.size(); ++n) {
    const int pos = findByText(current, names[n]);
    if (pos < 0) return "no menu item \"" + names[n] + "\"";
    const UINT state = GetMenuState(current, static_cast<UINT>(pos), MF_BYPOSITION);
    if (state & (MF_GRAYED | MF_DISABLED)) return "menu item \"" + names[n] + "\" is greyed";
    const bool last = n + 1 == names.size();
    const HMENU sub = GetSubMenu(current, pos);
    // Every name but the last must open a sub-menu and the last must be a command; a greyed item
    // stops the walk.
    if (last != (sub == 0))
      return "menu item \"" + names[n] + (last ? "\" opens a menu" : "\" has no menu");
    if (last) {
      // So that choose posts to this window; choose also closes any open menu.
      t.owner = owner;
      choose(GetMenuItemID(current, pos));
      return {};
    }
    SendMessage(owner, WM_INITMENUPOPUP, sub, static_cast<LPARAM>(n));
    current = sub;
  }
  return {};
}

std::vector<ShownMenu> Shown() {
  std::vector<ShownMenu> shown;
  const Tracker& t = tracker();
  // The front bar is listed first even with no menu open; its items carry no separator or check
  // marks, and the one whose drop-down is open is shown selected.
  if (const Bar bar = frontBar(); bar.menu) {
    ShownMenu m;
    m.bar = true;
    m.rect = bar.rect;
    const MenuRecord* record = FindMenu(bar.menu);
    for (std::size_t i = 0; i < record->items.size(); ++i) {
      const MenuItem& item = record->items[i];
      m.items.push_back({withoutAmpersands(item.text), mnemonicOf(item.text), false, false,
                         item.isGreyed(), (item.flags & MF_POPUP) != 0,
                         t.open && t.fromBar && t.barIndex == static_cast<int>(i), bar.items[i]});
    }
    shown.push_back(m);
  }
  if (!t.open) return shown;
  for (const Level& level : t.levels) {
    const MenuRecord* record = FindMenu(level.menu);
    if (!record) continue;
    ShownMenu m;
    m.rect = level.rect;
    // Capped at both counts, as the record may change before the next Refresh lays it out again.
    for (std::size_t i = 0; i < record->items.size() && i < level.items.size(); ++i) {
      const MenuItem& item = record->items[i];
      m.items.push_back({withoutAmpersands(item.text), mnemonicOf(item.text), item.isSeparator(),
                         (item.flags & MF_CHECKED) != 0, item.isGreyed(),
                         (item.flags & MF_POPUP) != 0, level.selected == static_cast<int>(i),
                         level.items[i]});
    }
    shown.push_back(m);
  }
  return shown;
}

}  // namespace plat::menu
