#pragma once

// What the backends report from outside, turned into the queue's messages.

#include "platform/geometry.h"

namespace plat::input {

enum class Button { Left, Right, Middle };

void mouseMove(Point screen);
void mouseButton(Button button, bool down, Point screen);
void key(int virtualKey, int scanCode, bool extended, bool down);
void setLockKey(int virtualKey, bool on);  // Caps Lock and Num Lock as the host knows them
void focusChanged(bool focused);
void closeRequested();
// The system ends the session (a termination signal): every top-level window gets WM_ENDSESSION.
void endSessionRequested();
// Another start of the program asked this one to come forward.
void bringForwardRequested();

}  // namespace plat::input
