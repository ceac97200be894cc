#pragma once

// Menus of the platform layer: a window's menu bar and drop-down and pop-up menus, built item by
// item or read from a "MENU" template. They are shown by the platform over the presented picture
// (platform/menu_tracker.h), so the game's 8-bit screen and palette never change under them.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/constants.h"
#include "platform/window.h"

namespace plat {

// Handles are never reused, so a stale handle is simply not a menu any more.
using HMENU = std::uint32_t;

// Item flags and states.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_END = 0x0080;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
// Sent to the owner before a menu opens, after WM_INITMENU, for each drop-down or pop-up shown.
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT kMenuItemNotFound = 0xFFFFFFFFu;

HMENU CreateMenu();       // a menu bar
HMENU CreatePopupMenu();  // a drop-down, pop-up or sub-menu
// Destroys the menu and, as the platform does, every sub-menu it still holds.
bool DestroyMenu(HMENU menu);
bool IsMenu(HMENU menu);

// item is an identifier with MF_BYCOMMAND (searched through sub-menus too) or a position with
// MF_BYPOSITION. For MF_POPUP items idOrMenu is the sub-menu's handle, which the item then holds.
bool InsertMenu(HMENU menu, UINT item, UINT flags, std::uintptr_t idOrMenu, const char* text);
bool AppendMenu(HMENU menu, UINT flags, std::uintptr_t idOrMenu, const char* text);
bool ModifyMenu(HMENU menu, UINT item, UINT flags, std::uintptr_t idOrMenu, const char* text);
bool RemoveMenu(HMENU menu, UINT item, UINT flags);  // a sub-menu survives
bool DeleteMenu(HMENU menu, UINT item, UINT flags);  // a sub-menu is destroyed too
// Both return the previous state bit (MF_CHECKED or MF_GRAYED | MF_DISABLED), or -1.
int CheckMenuItem(HMENU menu, UINT item, UINT flags);
int EnableMenuItem(HMENU menu, UINT item, UINT flags);
// The item's flags, or kMenuItemNotFound.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);         // -1 for no menu
UINT GetMenuItemID(HMENU menu, int pos);  // kMenuItemNotFound for a sub-menu item
HMENU GetSubMenu(HMENU menu, int pos);    // 0 unless a sub-menu item
// Copies at most max - 1 characters and a terminator; returns the characters copied.
int GetMenuString(HMENU menu, UINT item, char* buffer, int max, UINT flags);

// A window's menu bar, shown along the top of the window.
bool SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
bool DrawMenuBar(HWND hwnd);

// Shows a pop-up menu with its top left corner at the screen point and returns at once; the
// platform tracks it with mouse and keyboard, and a chosen item reaches the owner as WM_COMMAND
// with the item's identifier and lParam 0. Any menu shown before is closed first.
bool TrackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner);
// Closes whatever menu is open, choosing nothing.
void EndMenu();

// A menu bar read from a "MENU" template; 0 when the template is damaged
// (platform/menu_template.h).
HMENU LoadMenuIndirect(const std::uint8_t* data, std::size_t size);

namespace detail {
void ResetMenus();  // when the layer stops
}

}  // namespace plat
