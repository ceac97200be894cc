#pragma once

namespace plat {

// On the X display, a lost connection (a logout, a crashed server) makes Xlib end the process,
// after which SDL's teardown would wait on the dead display for ever. From this call on, such a
// loss runs the emergency save, writes one line on standard error and ends the process at once,
// status 1.
void EndOnLostDisplay();

}  // namespace plat
