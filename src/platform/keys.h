#pragma once

// Virtual keys, scan codes and the characters keys produce (a US keyboard layout).

#include "platform/constants.h"

namespace plat {

UINT MapVirtualKey(UINT code, UINT mapType);
// The character a key produces with the given modifiers, or 0 for none.
int CharacterForKey(int virtualKey, bool shift, bool capsLock, bool control);
// Scan code (set 1) of a virtual key, and whether it is an extended key.
int ScanCodeForKey(int virtualKey, bool* extended);

}  // namespace plat
