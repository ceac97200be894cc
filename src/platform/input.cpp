/*
 * Turns mouse, keyboard, focus and session events reported by a backend into messages sent or
 * posted to the program's windows. It keeps what it needs in the shared state: one byte per
 * virtual key (0x80 while held, 0x01 for a lock key's toggle), the cursor, the capture and focus
 * windows, and the last press used for double-clicks. Open overlay panels and menus are asked
 * first and can take an event before any window sees it. Mouse presses, key presses and quit
 * requests are also passed to the feed to be recorded.
 */
#include "platform/input.h"

#include <cstdlib>

#include "platform/input_feed.h"
#include "platform/menu_tracker.h"
#include "platform/messages.h"
#include "platform/overlay.h"
#include "platform/state.h"

namespace plat::input {
namespace {

using detail::find;
using detail::state;

// The full width of the box around the first press; isDoubleClick halves it, so each axis allows 2
// pixels either way.
constexpr int kDoubleClickDistance = 4;

// The first visible window in top-level order, or 0 when none is visible. Keys go here when
// nothing has focus, and close and bring-forward requests act on it.
HWND frontWindow() {
  for (HWND h : state().topLevels)
    if (IsWindowVisible(h)) return h;
  return 0;
}

// Builds the MK_ flags of a mouse message's wParam from the key bytes, where bit 0x80 means held.
WPARAM mouseKeys() {
  const auto& k = state().keys;
  WPARAM w = 0;
  if (k[VK_LBUTTON] & 0x80) w |= MK_LBUTTON;
  if (k[VK_RBUTTON] & 0x80) w |= MK_RBUTTON;
  if (k[VK_MBUTTON] & 0x80) w |= MK_MBUTTON;
  if (k[VK_SHIFT] & 0x80) w |= MK_SHIFT;
  if (k[VK_CONTROL] & 0x80) w |= MK_CONTROL;
  return w;
}

// The window that gets a mouse event at a screen point, and where on it: client or not.
struct MouseTarget {
  HWND window = 0;
  int hit = HTNOWHERE;
};

// A known capture window takes every event as client input wherever the pointer is. Otherwise the
// window under the point is asked for its hit-test code and looked up again afterwards, because it
// has just handled a sent message; a window no longer known gives an empty target.
MouseTarget targetAt(Point screen) {
  const HWND capture = state().capture;
  if (capture && find(capture)) return {capture, HTCLIENT};
  const HWND under = WindowFromPoint(screen);
  if (!under) return {};
  const auto hit =
      static_cast<int>(SendMessage(under, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));
  if (!find(under)) return {};
  return {under, hit};
}

// Client messages carry client coordinates and the held keys in wParam; any other hit code, such
// as HTCAPTION, goes into wParam of the non-client twin.
void postMouse(const MouseTarget& target, UINT clientMessage, Point screen) {
  if (target.hit == HTCLIENT) {
    const Point p = ScreenToClient(target.window, screen);
    PostMessage(target.window, clientMessage, mouseKeys(), MAKELPARAM(p.x, p.y));
  } else {
    // Non-client mouse messages sit 352 below their client twins and carry screen coordinates.
    PostMessage(target.window, clientMessage - 352, static_cast<WPARAM>(target.hit),
                MAKELPARAM(screen.x, screen.y));
  }
}

bool isDoubleClick(HWND window, UINT downMessage, Point screen) {
  auto& click = state().click;
  const std::uint32_t now = detail::backend().now();
  const bool classAllows = (find(window)->classStyle & CS_DBLCLKS) != 0;
  const bool near = std::abs(screen.x - click.point.x) <= kDoubleClickDistance / 2 &&
                    std::abs(screen.y - click.point.y) <= kDoubleClickDistance / 2;
  // A press on another window, of another button, later than GetDoubleClickTime or farther than
  // the box starts a new sequence.
  const bool isDouble = classAllows && click.armed && click.window == window &&
                        click.downMessage == downMessage &&
                        now - click.time <= GetDoubleClickTime() && near;
  // A third press starts over: it is a plain press again.
  click = {window, downMessage, now, screen, !isDouble};
  return isDouble;
}

}  // namespace

void mouseMove(Point screen) {
  feed::RecordMouse("move", screen);
  state().cursor = screen;
  // An open menu or panel takes the mouse; the game under it hears nothing.
  if (menu::MouseMove(screen) || overlay::ShownPanel()) return;
  const MouseTarget target = targetAt(screen);
  if (!target.window) return;
  SendMessage(target.window, WM_SETCURSOR, target.window,
              MAKELPARAM(target.hit, static_cast<int>(WM_MOUSEMOVE)));
  // WM_SETCURSOR was handled at once and may have removed the window, so the move is posted only
  // if the window is still known.
  if (find(target.window)) postMouse(target, WM_MOUSEMOVE, screen);
}

void mouseButton(Button button, bool down, Point screen) {
  static constexpr int kKeys[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
  static constexpr UINT kDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  const auto index = static_cast<int>(button);
  if (button == Button::Left) feed::RecordMouse(down ? "down" : "up", screen);
  auto& s = state();
  s.cursor = screen;
  // The key byte changes even when a panel or menu takes the press, so held-button state stays
  // right for later mouse messages.
  if (down)
    s.keys[kKeys[index]] |= 0x80;
  else
    s.keys[kKeys[index]] &= ~0x80;
  if (overlay::PanelMouseButton(down)) return;
  if (button != Button::Middle && menu::MouseButton(down, screen)) return;
  if (menu::IsOpen()) return;
  const MouseTarget target = targetAt(screen);
  if (!target.window) return;
  if (!down) {
    // The up message follows its down message, so WM_LBUTTONDOWN + 1 is WM_LBUTTONUP. A release
    // never goes through isDoubleClick and leaves the click record alone.
    postMouse(target, kDown[index] + 1, screen);
    return;
  }
  const bool isDouble = isDoubleClick(target.window, kDown[index], screen);
  // Down + 2 is the double-click message, for example WM_LBUTTONDBLCLK.
  postMouse(target, isDouble ? kDown[index] + 2 : kDown[index], screen);
}

void key(int virtualKey, int scanCode, bool extended, bool down) {
  auto& s = state();
  auto& k = s.keys[static_cast<std::uint8_t>(virtualKey)];
  const bool wasDown = (k & 0x80) != 0;
  if (down) {
    // Lock keys flip their toggle bit only on a fresh press, so auto-repeat presses while held
    // leave it alone.
    if (!wasDown &&
        (virtualKey == VK_CAPITAL || virtualKey == VK_NUMLOCK || virtualKey == VK_SCROLL))
      k ^= 0x01;
    k |= 0x80;
  } else {
    k &= ~0x80;
  }
  const bool alt = (s.keys[VK_MENU] & 0x80) != 0;
  const bool control = (s.keys[VK_CONTROL] & 0x80) != 0;
  if (down) feed::RecordKey(virtualKey, (s.keys[VK_SHIFT] & 0x80) != 0, control, alt);
  if (overlay::PanelKey(virtualKey, down) || menu::Key(virtualKey, down)) return;
  // Alt without Control, F10, or Alt itself gives WM_SYSKEY messages; Control+Alt combinations go
  // out as plain keys.
  const bool system = (alt && !control) || virtualKey == VK_F10 || virtualKey == VK_MENU;
  UINT message = down ? WM_KEYDOWN : WM_KEYUP;
  if (system) message = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
  // The lParam holds a repeat count of 1, the scan code in bits 16 to 23, extended in bit 24, Alt
  // in 29, previously down in 30 and released in 31. A fresh press of scan code 0x1E gives
  // 0x001E0001 and its release gives 0xC01E0001.
  auto lParam = static_cast<std::uint32_t>(1 | ((scanCode & 0xFF) << 16));
  if (extended) lParam |= 1u << 24;
  if (alt) lParam |= 1u << 29;
  if (wasDown) lParam |= 1u << 30;
  if (!down) lParam |= 1u << 31;
  const HWND target = s.focus ? s.focus : frontWindow();
  if (target)
    PostMessage(target, message, static_cast<WPARAM>(virtualKey),
                static_cast<LPARAM>(static_cast<std::int32_t>(lParam)));
}

void setLockKey(int virtualKey, bool on) {
  auto& k = state().keys[static_cast<std::uint8_t>(virtualKey)];
  // Only the toggle bit changes; a held key stays held, and no message is sent.
  k = static_cast<std::uint8_t>(on ? (k | 0x01) : (k & ~0x01));
}

void focusChanged(bool focused) {
  auto& s = state();
  if (!focused) {
    // Keys and buttons let go while another application is in front are never reported.
    for (auto& k : s.keys) k &= 0x01;
  }
  // Only visible top-level windows hear WM_ACTIVATEAPP, with wParam 1 when gaining focus and 0
  // when losing it. Afterwards the focus window gets WM_SETFOCUS or WM_KILLFOCUS.
  for (HWND h : s.topLevels) {
    if (!IsWindowVisible(h)) continue;
    if (focused) {
      PostMessage(h, WM_ACTIVATEAPP, 1, 0);
    } else {
      PostMessage(h, WM_ACTIVATEAPP, 0, 0);
    }
  }
  if (s.focus) PostMessage(s.focus, focused ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0);
}

void closeRequested() {
  feed::RecordQuit();
  if (const HWND front = frontWindow()) PostMessage(front, WM_CLOSE, 0, 0);
}

void endSessionRequested() {
  // Every top-level window gets this, visible or not, with wParam 1.
  for (HWND h : state().topLevels) PostMessage(h, WM_ENDSESSION, 1, 0);
}

void bringForwardRequested() {
  const HWND front = frontWindow();
  if (!front) return;
  // A minimized window is first sent a posted SC_RESTORE, then raised.
  if (IsIconic(front)) PostMessage(front, WM_SYSCOMMAND, SC_RESTORE, 0);
  BringWindowToTop(front);
  detail::backend().bringForward();
}

}  // namespace plat::input
