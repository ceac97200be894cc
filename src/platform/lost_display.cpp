#include "platform/lost_display.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/session.h"

namespace plat {
namespace {

int onLostDisplay(Display*) {
  std::fputs("quillby: the display was lost; progress saved, ending\n", stderr);
  RunEmergencySave();
  // No destructors: they would talk to the display that is gone.
  _exit(1);
}

}  // namespace

void EndOnLostDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(onLostDisplay);
}

}  // namespace plat
