/*
 * Wraps platform calls for message boxes, screen size, timing, colour depth, beeps and mouse
 * state, turning their results into the program's own units and types.
 */
#include "app/sys.h"

#include "platform/messages.h"
#include "platform/system.h"

int OMSysUserMessage(const char* text, int flags, const char* caption) {
  return plat::MessageBox(text ? text : "", caption ? caption : "Alert",
                          static_cast<plat::UINT>(flags));
}

OMRect OMSysScrnRect() {
  return OMRect(0, 0, plat::GetSystemMetrics(plat::SM_CXSCREEN),
                plat::GetSystemMetrics(plat::SM_CYSCREEN));
}

long OMSysTickCount() {
  // Milliseconds are scaled to sixtieths of a second: 1000 ms gives 60 ticks, 2500 ms gives 150.
  const unsigned ms = plat::timeGetTime();
  return static_cast<long>(static_cast<double>(ms) * 60.0 * 0.001);
}

void OMSysWaitForNextTick() {
  plat::WaitForNextTick();
}

int OMSysNumColors() {
  const int planes = plat::GetScreenDeviceCaps(plat::PLANES);
  const int bits = plat::GetScreenDeviceCaps(plat::BITSPIXEL);
  // With one plane, bits per pixel is the answer; four planes of one bit count as 4, and any other
  // layout gives 0.
  if (planes == 1) return bits;
  if (planes == 4 && bits == 1) return 4;
  return 0;
}

void OMSysBeep() {
  plat::MessageBeep(0);
}

OMPoint OMSysGetMouse(int* buttons) {
  if (buttons) {
    *buttons = 0;
    // The high bit 0x8000 of the key state means the button is down right now.
    if (plat::GetAsyncKeyState(plat::VK_RBUTTON) & 0x8000) *buttons |= 1;
    if (plat::GetAsyncKeyState(plat::VK_MBUTTON) & 0x8000) *buttons |= 2;
    if (plat::GetAsyncKeyState(plat::VK_LBUTTON) & 0x8000) *buttons |= 4;
  }
  return OMPoint(plat::GetCursorPos());
}
