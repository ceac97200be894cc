#pragma once

// The menu that is open, if any: a pop-up at a point, or a window's menu bar with its drop-downs.
// It takes the mouse and the keyboard while open (arrows, Enter, Esc, mnemonics), sends the owner
// WM_INITMENU before showing, and posts it WM_COMMAND (identifier, lParam 0) for a chosen item.
// What it shows is laid out in screen pixels and drawn by the backends over the presented picture.

#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/menu.h"

namespace plat::menu {

bool Open(HMENU popup, HWND owner, Point screen);
void Close();
bool IsOpen();
// The menu that was opened (a pop-up, or the bar of the window whose bar opened it), or 0.
HMENU OpenRoot();
// The open menus' items changed: lay them out again and show them anew.
void Refresh();
void Reset();

// Input while a menu is open (or aimed at a window's menu bar); true when the menu took it.
bool MouseMove(Point screen);
bool MouseButton(bool down, Point screen);
bool Key(int virtualKey, bool down);

// Chooses the item that a path of item texts (without '&', separated by '/') names, starting in
// the open menu, else in the front window's menu bar, as a person would; empty when done, else why
// not.
std::string ChoosePath(const std::string& path);

// What is shown, for tests and for drawing: the bar of the front window (when it has one), then the
// open menus from the outermost.
struct ShownItem {
  std::string text;  // without '&'
  char mnemonic = 0;
  bool separator = false, checked = false, greyed = false, submenu = false, highlighted = false;
  Rect rect;  // screen pixels
};
struct ShownMenu {
  bool bar = false;
  Rect rect;
  std::vector<ShownItem> items;
};
std::vector<ShownMenu> Shown();

// Sizes in screen pixels.
constexpr int kFontPixels = 14;
constexpr int kItemHeight = 22;
constexpr int kSeparatorHeight = 9;

}  // namespace plat::menu
