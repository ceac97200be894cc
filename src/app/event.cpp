/*
 * Holds a copy of one message for handlers to read; each OMEventSet replaces it.
 */
#include "app/event.h"

namespace {
plat::MSG currentEvent;
}

void OMEventSet(const plat::MSG& msg) {
  currentEvent = msg;
}
plat::MSG OMEventGet() {
  return currentEvent;
}
int OMEventGetChar() {
  // Only the low byte of wParam counts, so keys come out as 0 to 255.
  return static_cast<int>(currentEvent.wParam & 0xFF);
}

OMPoint OMEventGetMouse() {
  if (currentEvent.message < plat::WM_MOUSEMOVE || currentEvent.message > plat::WM_MBUTTONDBLCLK)
    return OMPoint(0, 0);
  return OMPoint(plat::GET_X_LPARAM(currentEvent.lParam), plat::GET_Y_LPARAM(currentEvent.lParam));
}

int OMEventCtlKeyDown() {
  return plat::GetKeyState(plat::VK_CONTROL) < 0;
}

void OMEventFlush() {
  static constexpr struct {
    plat::UINT first, last;
  } kRanges[] = {{plat::WM_MOUSEMOVE, plat::WM_MBUTTONDBLCLK},
                 {plat::WM_NCMOUSEMOVE, plat::WM_NCMBUTTONDBLCLK},
                 {plat::WM_KEYDOWN, plat::WM_KEYLAST}};
  plat::MSG msg;
  // Each range is emptied completely: PeekMessage with PM_REMOVE takes one message per call, and
  // the loop repeats until none is left.
  for (const auto& range : kRanges)
    while (
        plat::PeekMessage(&msg, 0, range.first, range.last, plat::PM_REMOVE | plat::PM_NOYIELD)) {
    }
}
