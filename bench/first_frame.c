// Preloaded into the game to time a start: the process ends at once when the first picture goes to
// the display, whichever way it is drawn, so that the time from exec to exit is the time to the
// first frame and the peak memory is what that frame needed.
// Build: cc -O2 -shared -fPIC -o first_frame.so bench/first_frame.c
#include <unistd.h>

void SDL_RenderPresent(void* renderer) {
  (void)renderer;
  _exit(0);
}
int SDL_UpdateWindowSurface(void* window) {
  (void)window;
  _exit(0);
}
int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
  (void)window, (void)rects, (void)count;
  _exit(0);
}
