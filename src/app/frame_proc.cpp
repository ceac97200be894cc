// The frame window's procedure: it only routes the platform's messages to the application.

#include "app/app.h"
#include "app/event.h"
#include "platform/keys.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/system.h"

namespace {

plat::COLORREF colorRefFor(const OMColor& c) {
  if (c.index == OMColor::kRGB) return plat::PALETTERGB(c.red >> 8, c.green >> 8, c.blue >> 8);
  if (c.index >= 0) return plat::PALETTEINDEX(c.index);
  return plat::CLR_INVALID;
}

}  // namespace

plat::LRESULT OMApp::frameProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                               plat::LPARAM lParam) {
  using namespace plat;
  OMApp* app = theApp;
  if (!app || hwnd != app->frame_) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_MOVE:
      DefWindowProc(hwnd, message, wParam, lParam);
      app->moved();
      return 0;
    case WM_SIZE:
      DefWindowProc(hwnd, message, wParam, lParam);
      app->sized();
      return 0;
    case WM_ACTIVATE:
    case WM_NCACTIVATE:
      if (wParam) SetFocus(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      FillSolidRect(dc, paint.rcPaint, colorRefFor(app->bkgdColor_));
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_CLOSE:
      app->close();
      return 0;
    case WM_QUERYENDSESSION:
      app->close();
      return app->running_ ? 0 : 1;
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
      if (IsIconic(hwnd) || LOWORD(static_cast<WPARAM>(lParam)) != HTCLIENT)
        return DefWindowProc(hwnd, message, wParam, lParam);
      SetCursor(LoadCursor(IDC_ARROW));
      return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN: {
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
      const bool afterDouble = app->ncDoubleClick_;
      app->ncDoubleClick_ = false;
      return afterDouble ? DefWindowProc(hwnd, message, wParam, lParam) : 0;
    }
    case WM_KEYDOWN:
      return app->handleKeyDown(wParam);
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (wParam == static_cast<WPARAM>(VK_MENU)) app->doResume();
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CHAR:
      app->handleChar();
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == static_cast<WPARAM>(VK_TAB)) app->doSuspend();
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SYSCOMMAND:
      return app->handleSysCommand(hwnd, wParam, lParam);
    case WM_INITMENU:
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
  if ((GetKeyState(VK_NUMLOCK) & 1) && key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return 0;
  if (key == VK_F4) {
    if (GetKeyState(VK_CONTROL) < 0) doResume();
    return 0;
  }
  return 0;
}

void OMApp::handleChar() {
  plat::MSG event = OMEventGet();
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
