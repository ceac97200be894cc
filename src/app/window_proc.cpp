// The child windows' procedure: painting, cursor, activation by the mouse, mouse routing to the
// active window and the system commands of captioned windows.

#include "app/app.h"
#include "app/cursor.h"
#include "app/ncontrol.h"
#include "app/popup_menu.h"
#include "app/window.h"
#include "gfx/wnd_canvas.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/system.h"

namespace {

using namespace plat;

// The active window holds the mouse captured between a routed press and its release.
bool buttonDown = false;

// Captures the mouse for the active window before calling its handler, so the matching release
// reaches that window even after the pointer has left it.
void routeButtonDown(OMWindow* w, void (OMWindow::*member)()) {
  buttonDown = true;
  SetCapture(w->handle());
  (w->*member)();
}

// A release is delivered only after a routed press; one with no press before it is dropped. The
// flag is cleared either way.
void routeButtonUp(OMWindow* w, void (OMWindow::*member)()) {
  if (buttonDown) {
    (w->*member)();
    ReleaseCapture();
  }
  buttonDown = false;
}

// A minimised window is painted white; otherwise the client area takes the canvas background
// colour, mapped through the active window's palette (this window's when none is active), and
// nothing is painted when that colour is none. Returning 1 tells the platform the background is
// erased.
LRESULT eraseBackground(OMWindow* w, HWND hwnd, HDC hdc) {
  const Rect client = GetClientRect(hwnd);
  if (w->isMinimized()) {
    HBRUSH white = GetStockBrush(WHITE_BRUSH);
    FillRect(hdc, client, white);
  } else if (!w->canvas()->bkgdColor.isNone()) {
    const OMWindow* active = OMWindow::activeWindow ? OMWindow::activeWindow : w;
    HPALETTE old = SelectPalette(hdc, active->canvas()->palette, false);
    HBRUSH brush = CreateSolidBrush(OMCanvasMakeColorRef(w->canvas(), w->canvas()->bkgdColor));
    FillRect(hdc, client, brush);
    DeleteObject(brush);
    SelectPalette(hdc, old, false);
  }
  UpdateWindow(hwnd);
  return 1;
}

// Outside the client area, or while minimised, the platform picks the cursor. Inside, every child
// shows the active window's cursor, even over an inactive one, and the standard arrow when there
// is no active window or it has no cursor.
LRESULT setCursor(OMWindow* w, HWND hwnd, WPARAM wParam, LPARAM lParam) {
  if (w->isMinimized() || LOWORD(static_cast<WPARAM>(lParam)) != HTCLIENT)
    return DefWindowProc(hwnd, WM_SETCURSOR, wParam, lParam);
  const OMWindow* shown = OMWindow::activeWindow == w ? w : OMWindow::activeWindow;
  const OMCursor* cursor = shown ? shown->canvas()->getCursor() : nullptr;
  SetCursor(cursor ? cursor->handle() : LoadCursor(IDC_ARROW));
  return 0;
}

LRESULT sysCommand(OMWindow* w, HWND hwnd, WPARAM wParam, LPARAM lParam) {
  OMApp* app = OMApp::theApp;
  // The low four bits of a system command are the platform's own, so they are masked off before
  // comparing.
  const WPARAM command = wParam & 0xFFF0;
  // Suspended for the whole command, since the default handling of moving and sizing runs its own
  // loop until the user lets go.
  app->doSuspend();
  const bool minimised = w->isMinimized();
  if (command == SC_SIZE || command == SC_MOVE) {
    // The flags are set while the default handling runs, which is when its move and size notices
    // arrive; all three are cleared afterwards.
    OMWindow::sysCommandFlag = 1;
  } else if (command == SC_MAXIMIZE) {
    OMWindow::sysCommandFlag = 1;
    if (minimised) OMWindow::maximizingFromMinimized = 1;
    w->maximized();
  } else if (command == SC_RESTORE) {
    OMWindow::sysCommandFlag = 1;
    if (minimised) OMWindow::restoringFromMinimized = 1;
    w->restored();
  }
  LRESULT result = 0;
  // Alt+'-' opens a system menu, which windows without a caption do not have.
  const bool swallowed =
      command == SC_KEYMENU && lParam == '-' && (w->style() == 0 || w->style() == 1);
  if (!swallowed) result = DefWindowProc(hwnd, WM_SYSCOMMAND, wParam, lParam);
  // Minimising is reported only after it has happened, and only if the handle still maps to this
  // window, which then goes under all the others.
  if (command == SC_MINIMIZE && OMWindow::fromHandle(hwnd) == w) {
    w->minimized();
    w->sendToBottom();
  }
  OMWindow::sysCommandFlag = 0;
  OMWindow::maximizingFromMinimized = 0;
  OMWindow::restoringFromMinimized = 0;
  app->doResume();
  return result;
}

OMNControl* controlOf(OMWindow* w, LPARAM handle) {
  OMListLocator<OMNControl> at(w->controls());
  for (at.setToFirst(); OMNControl* c = at.current(); at++)
    if (static_cast<LPARAM>(c->handle()) == handle) return c;
  return nullptr;
}

}  // namespace

void OMWindowDoMouseEvent(OMWindow* receiver, OMWindow* target, void (OMWindow::*member)(),
                          UINT message, WPARAM wParam, LPARAM lParam) {
  // Mouse input is dropped while the application is inactive, when no window is active, or when
  // the active one is not marked activated.
  if (!OMApp::theApp || !OMApp::theApp->isActive() || !target || !target->isActivated()) return;
  // Input landing on another window is re-posted to the active one in its client coordinates: this
  // window at screen x 100, the active one at 300, a press at x 10 arrives as x -190. It comes
  // back here with receiver equal to target.
  if (receiver != target) {
    const Point screen =
        ClientToScreen(receiver->handle(), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    const Point local = ScreenToClient(target->handle(), screen);
    PostMessage(target->handle(), message, wParam, MAKELPARAM(local.x, local.y));
    return;
  }
  switch (message) {
    case WM_MOUSEMOVE:
      (target->*member)();
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      // Right and middle presses and double clicks count only when extra buttons are enabled, then
      // like left ones; a double click captures just as a press does.
      if (!OMWindow::extraButtonsEnabled) break;
      [[fallthrough]];
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      routeButtonDown(target, member);
      break;
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (!OMWindow::extraButtonsEnabled) break;
      [[fallthrough]];
    case WM_LBUTTONUP:
      routeButtonUp(target, member);
      break;
    default:
      break;
  }
}

LRESULT OMWindowChildWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  OMApp* app = OMApp::theApp;
  OMWindow* w = OMWindow::fromHandle(hwnd);
  // Messages for a handle that is not a program window, or before the application exists, get the
  // default handling.
  if (!app || !w) return DefWindowProc(hwnd, message, wParam, lParam);
  // Read on entry, before any bringToTop below runs.
  OMWindow* active = OMWindow::activeWindow;
  switch (message) {
    case WM_MOVE:
    case WM_SIZE: {
      // The default handling runs first, so moved() and sized() see the new position and size.
      const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      if (message == WM_MOVE)
        w->moved();
      else
        w->sized();
      return result;
    }
    case WM_SETFOCUS:
      w->bringToTop();
      // Keyboard focus goes straight back to the frame; the child is only raised in the program's
      // order.
      SetFocus(app->frame());
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // Begin and end paint are always paired so the update region is validated; a minimised
      // window draws nothing.
      BeginPaint(hwnd, &paint);
      if (!w->isMinimized()) w->draw();
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_CLOSE:
      // Only captioned styles ask their window to close; the default handling, which would destroy
      // the window, never runs.
      if (w->style() == 2 || w->style() == 3) w->close();
      return 0;
    case WM_ERASEBKGND:
      return eraseBackground(w, hwnd, reinterpret_cast<HDC>(wParam));
    case WM_SETCURSOR:
      return setCursor(w, hwnd, wParam, lParam);
    case WM_MOUSEACTIVATE:
      if (app->isActive()) w->bringToTop();
      return 0;
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONUP: {
      const Point p = ScreenToClient(hwnd, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      // Adding 352 turns each non-client code into its client one (0x00A0, the move, becomes
      // 0x0200), so moves and releases over a caption or border still pass through the routing.
      PostMessage(hwnd, message + 352, wParam, MAKELPARAM(p.x, p.y));
      return 0;
    }
    case WM_NCLBUTTONDOWN: {
      // Suspended while the default handling of a caption press runs, since it may drag the window
      // in its own loop; an inactive window is raised first.
      app->doSuspend();
      if (active != w) w->bringToTop();
      const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      app->doResume();
      return result;
    }
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
      // Menu commands (lParam 0) belong to pop-up menus; the rest to the sending control.
      if (message == WM_COMMAND && lParam == 0)
        OMPopUpMenu::processPopUpSelection(static_cast<long>(LOWORD(wParam)));
      else if (lParam != 0)
        if (OMNControl* c = controlOf(w, lParam)) c->command(lParam, wParam);
      return 0;
    case WM_SYSCOMMAND:
      return sysCommand(w, hwnd, wParam, lParam);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      // A control of this window colours itself and returns the brush to paint with; others get 0.
      if (OMNControl* c = controlOf(w, lParam))
        return reinterpret_cast<LRESULT>(c->setColors(reinterpret_cast<HDC>(wParam)));
      return 0;
    case WM_MOUSEMOVE:
      OMWindowDoMouseEvent(w, active, &OMWindow::mouseMove, message, wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // A press that activates a window is not delivered as a press.
      if (active != w) w->bringToTop();
      OMWindowDoMouseEvent(w, active, &OMWindow::mouseDown, message, wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      OMWindowDoMouseEvent(w, active, &OMWindow::mouseUp, message, wParam, lParam);
      return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      OMWindowDoMouseEvent(w, active, &OMWindow::mouseDblClick, message, wParam, lParam);
      return 0;
    case WM_PARENTNOTIFY: {
      const UINT event = LOWORD(wParam);
      // Only presses on child controls count; the point is in this window's client coordinates,
      // and the first control covering it gets a command carrying its own handle.
      if (event != WM_LBUTTONDOWN && event != WM_RBUTTONDOWN && event != WM_MBUTTONDOWN) return 0;
      const Point p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      OMListLocator<OMNControl> at(w->controls());
      for (at.setToFirst(); OMNControl* c = at.current(); at++)
        if (c->cCovers(&p)) {
          c->command(static_cast<LPARAM>(c->handle()), wParam);
          break;
        }
      return 0;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}
