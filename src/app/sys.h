#pragma once

// Thin system services that the program calls instead of the platform itself.

#include "gfx/point.h"
#include "gfx/rect.h"

int OMSysUserMessage(const char* text, int flags, const char* caption);
OMRect OMSysScrnRect();
long OMSysTickCount();  // ticks of 1/60 second
// Shows what was drawn and rests until the next tick, for effects that play outside the loop.
void OMSysWaitForNextTick();
int OMSysNumColors();  // bits per pixel of the screen
void OMSysBeep();
// Cursor position in screen coordinates; buttons receives 1 right, 2 middle, 4 left, or-ed
// together.
OMPoint OMSysGetMouse(int* buttons);
