#pragma once

// The event being handled: the main loop stores every message here before handlers read it.

#include "gfx/point.h"
#include "platform/messages.h"

void OMEventSet(const plat::MSG& msg);
plat::MSG OMEventGet();
// One byte per key; 128 to 199 stand for keys that print nothing (Esc 155, F1 176, up arrow 166).
int OMEventGetChar();
// The point of a client-area mouse message in the receiving window's coordinates, else (0, 0).
OMPoint OMEventGetMouse();
int OMEventCtlKeyDown();
// Drops pending mouse and key input so that clicks given during a long operation reach nobody.
void OMEventFlush();
