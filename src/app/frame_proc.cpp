// The frame window's procedure: it only routes the platform's messages to the application.

#include "app/app.h"
#include "app/cursor.h"
#include "app/event.h"
#include "app/menubar.h"
#include "app/window.h"
#include "gfx/wnd_canvas.h"
#include "platform/keys.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/system.h"

namespace {

OMWndCanvas* canvasOf(OMWindow* w) {
  return w ? w->canvas() : nullptr;
}

// Mouse messages of the frame's client area go on to the active window, in its coordinates.
void forwardMouse(plat::HWND frame, OMWindow* active, plat::UINT message, plat::WPARAM wParam,
                  plat::LPARAM lParam) {
  using namespace plat;
  const Point screen = ClientToScreen(frame, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
  const Point local = ScreenToClient(active->handle(), screen);
  PostMessage(active->handle(), message, wParam, MAKELPARAM(local.x, local.y));
}

}  // namespace

plat::LRESULT OMApp::frameProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                               plat::LPARAM lParam) {
  using namespace plat;
  OMApp* app = theApp;
  // Messages for any other window, or those that arrive before theApp exists, get the default
  // handling only.
  if (!app || hwnd != app->frame_) return DefWindowProc(hwnd, message, wParam, lParam);
  OMWindow* active = OMWindow::activeWindow;
  switch (message) {
    case WM_MOVE:
      // The default handling runs first so that the frame is already in its new place before the
      // app is told.
      DefWindowProc(hwnd, message, wParam, lParam);
      app->moved();
      return 0;
    case WM_SIZE:
      DefWindowProc(hwnd, message, wParam, lParam);
      app->sized();
      // A maximised child's top-left corner lies at a negative client point, say (-4, -4). Its
      // size becomes the client size plus 8 each way, so a 640x480 client gives 648x488 and the
      // border falls outside.
      if (active && IsZoomed(active->handle())) {
        // A maximised child keeps filling the frame, its border outside the client area.
        const Rect r = GetWindowRect(active->handle());
        const Point corner = ScreenToClient(hwnd, {r.left, r.top});
        const Rect client = GetClientRect(hwnd);
        MoveWindow(active->handle(), corner.x, corner.y, client.right - 2 * corner.x,
                   client.bottom - 2 * corner.y, true);
      }
      return 0;
    case WM_ACTIVATE:
    case WM_NCACTIVATE:
      if (wParam) SetFocus(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SETFOCUS:
      if (active) active->bringToTop();
      return 0;
    case WM_KILLFOCUS:
      if (active) active->doDeactivate();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      OMWndCanvas* canvas = canvasOf(active);
      // The canvas palette is selected so that the background colour maps the way the canvas does;
      // the old palette is put back before EndPaint.
      HPALETTE old = canvas ? SelectPalette(dc, canvas->palette, false) : nullptr;
      FillSolidRect(dc, paint.rcPaint, OMCanvasMakeColorRef(nullptr, app->bkgdColor_));
      if (old) SelectPalette(dc, old, false);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_CLOSE:
      app->close();
      return 0;
    case WM_QUERYENDSESSION:
      app->close();
      // close() may leave the game running; in that case the answer is 0, which refuses the end of
      // the session.
      return app->running_ ? 0 : 1;
    case WM_ENDSESSION:
      // The system ends the program: no question to the player, only the progress kept.
      if (wParam) {
        app->saveProgress();
        app->stop();
      }
      return 0;
    case WM_ERASEBKGND:
      // The painting itself happens in WM_PAINT, over the whole client area.
      InvalidateRect(hwnd, nullptr, false);
      UpdateWindow(hwnd);
      return 1;
    case WM_ACTIVATEAPP:
      if (LOWORD(wParam))
        app->doActivate();
      else
        app->doDeactivate();
      return 0;
    case WM_CANCELMODE:
      app->doSuspend();
      return 0;
    case WM_SETCURSOR:
      // The hit-test code sits in the low word of lParam. Outside the client area, or while the
      // frame is minimised, the platform picks the cursor.
      if (IsIconic(hwnd) || LOWORD(static_cast<WPARAM>(lParam)) != HTCLIENT)
        return DefWindowProc(hwnd, message, wParam, lParam);
      if (OMWndCanvas* canvas = canvasOf(active); canvas && canvas->getCursor())
        SetCursor(canvas->getCursor()->handle());
      else
        SetCursor(LoadCursor(IDC_ARROW));
      return 0;
    case WM_NCMOUSEMOVE:
      // Non-client moves go on unchanged, without the coordinate conversion that client-area
      // messages get, and only while the app is active.
      if (app->active_ && active) PostMessage(active->handle(), message, wParam, lParam);
      return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN: {
      // The game is suspended while the default handling of the click runs, and resumed whatever
      // that handling returns.
      app->doSuspend();
      const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      app->doResume();
      return result;
    }
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDBLCLK:
      app->ncDoubleClick_ = true;
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONUP: {
      // The release that ends a double click goes to the default handling, and any other release
      // goes to the active window. The flag is cleared either way.
      const bool afterDouble = app->ncDoubleClick_;
      app->ncDoubleClick_ = false;
      if (afterDouble) return DefWindowProc(hwnd, message, wParam, lParam);
      if (app->active_ && active) PostMessage(active->handle(), message, wParam, lParam);
      return 0;
    }
    case WM_KEYDOWN:
      return app->handleKeyDown(wParam);
    case WM_KEYUP:
    case WM_SYSKEYUP:
      // Releasing Alt resumes the game, which Alt+Tab suspended in WM_SYSKEYDOWN.
      if (wParam == static_cast<WPARAM>(VK_MENU)) app->doResume();
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CHAR:
      app->handleChar();
      // handleChar first rewrites the stored event's character code, and only then does the active
      // window's keyDown run.
      if (active && active->isActivated()) active->keyDown();
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == static_cast<WPARAM>(VK_TAB)) app->doSuspend();
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SYSCHAR:
      // Alt+'-' opens the active child's system menu rather than the frame's.
      if (wParam == '-' && active) return DefWindowProc(active->handle(), message, wParam, lParam);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SYSCOMMAND:
      return app->handleSysCommand(hwnd, wParam, lParam);
    case WM_INITMENU:
      if (app->menubar_) app->menubar_->doInitMenu();
      return 0;
    case WM_COMMAND:
      // A command that no menu item has goes on to the platform.
      if (app->menubar_ && app->menubar_->doMenuSelect(static_cast<long>(LOWORD(wParam)))) return 0;
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      if (app->active_ && active) forwardMouse(hwnd, active, message, wParam, lParam);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

plat::LRESULT OMApp::handleKeyDown(plat::WPARAM wParam) {
  using namespace plat;
  const int key = static_cast<int>(wParam);
  // Keys that produce characters arrive again as WM_CHAR after translation.
  if (MapVirtualKey(static_cast<UINT>(key), MAPVK_VK_TO_CHAR) != 0) return 0;
  // With NumLock on (the low bit of its state set), keypad digits also arrive as characters.
  if ((GetKeyState(VK_NUMLOCK) & 1) && key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return 0;
  OMWindow* active = OMWindow::activeWindow;
  // Ctrl+F4 closes the active child only when the frame has a system menu; F4 alone does nothing.
  if (key == VK_F4) {
    if (GetKeyState(VK_CONTROL) < 0) {
      if ((GetWindowStyle(frame_) & WS_SYSMENU) && active) active->close();
      doResume();
    }
    return 0;
  }
  // Navigation keys get the high bit, so the up arrow, 0x26, becomes 0xA6, which is 166. F1 to F24
  // add 64, so F1 (0x70) becomes 176 and F24 (0x87) becomes 199.
  int mapped = key;
  if ((key >= VK_PRIOR && key <= VK_HELP) || key == VK_CLEAR || key == VK_PAUSE)
    mapped = key | 0x80;
  else if (key >= VK_F1 && key <= VK_F24)
    mapped = key + 64;
  // Shift, Control, Alt and Caps Lock print nothing and are dropped. Pause lies in that range too,
  // but the high bit has already moved it out.
  if (mapped >= VK_SHIFT && mapped <= VK_CAPITAL) return 0;
  // The key comes back as a WM_CHAR with lParam 0, whose scan code of 0 leaves it unchanged in
  // handleChar.
  if (active && active->isActivated()) PostMessage(frame_, WM_CHAR, static_cast<WPARAM>(mapped), 0);
  return 0;
}

void OMApp::handleChar() {
  plat::MSG event = OMEventGet();
  // Bits 16 to 23 of lParam hold the scan code. Esc (27) becomes (27 & 0x7F) | 0x80 = 155, and
  // Enter (13) becomes 141.
  const int scanCode = static_cast<int>((event.lParam >> 16) & 0xFF);
  switch (scanCode) {
    case 1:   // Esc
    case 14:  // Backspace
    case 15:  // Tab
    case 28:  // Enter
      event.wParam = (event.wParam & 0x7F) | 0x80;
      break;
    default:
      break;
  }
  OMEventSet(event);
}

plat::LRESULT OMApp::handleSysCommand(plat::HWND hwnd, plat::WPARAM wParam, plat::LPARAM lParam) {
  using namespace plat;
  const WPARAM command = wParam & 0xFFF0;
  // Restore and window cycling run without suspending, yet the doResume at the end runs for every
  // command.
  if (command != SC_RESTORE && command != SC_NEXTWINDOW && command != SC_PREVWINDOW) doSuspend();
  LRESULT result = 0;
  if (command == 512) {
    about();
  } else {
    if (command == SC_MINIMIZE) {
      setUpSystemMenu();
      minimized();
    } else if (command == SC_MAXIMIZE) {
      setUpSystemMenu();
      maximized();
    } else if (command == SC_RESTORE) {
      // restoring_ stays true for as long as the default handling of the restore runs.
      restoring_ = true;
      setUpSystemMenu();
      restored();
    }
    result = DefWindowProc(hwnd, WM_SYSCOMMAND, wParam, lParam);
    restoring_ = false;
  }
  doResume();
  return result;
}
