// Preloaded into the game to time a start: at the first picture put on the display it prints the
// milliseconds since the process was created and the resident set so far, then ends the process.
// Build: cc -O2 -shared -fPIC -o first_frame.so bench/first_frame.c -ldl
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double millisecondsSinceExec(void) {
  // Field 22 of /proc/self/stat is the start time in clock ticks since boot; CLOCK_BOOTTIME agrees.
  FILE* f = fopen("/proc/self/stat", "r");
  char buffer[1024];
  size_t n = f ? fread(buffer, 1, sizeof buffer - 1, f) : 0;
  if (f) fclose(f);
  buffer[n] = 0;
  const char* p = strrchr(buffer, ')');
  unsigned long long start = 0;
  for (int field = 2; p && *p; ++p)
    if (*p == ' ' && ++field == 22) {
      start = strtoull(p + 1, NULL, 10);
      break;
    }
  struct timespec now;
  clock_gettime(CLOCK_BOOTTIME, &now);
  return (now.tv_sec + now.tv_nsec / 1e9) * 1000.0 - start * 1000.0 / sysconf(_SC_CLK_TCK);
}

static long residentKiB(const char* key) {
  FILE* f = fopen("/proc/self/status", "r");
  char line[256];
  long value = -1;
  while (f && fgets(line, sizeof line, f))
    if (strncmp(line, key, strlen(key)) == 0) value = strtol(line + strlen(key), NULL, 10);
  if (f) fclose(f);
  return value;
}

static void firstFrame(void) {
  fprintf(stderr, "first_frame_ms %.1f\npeak_rss_at_first_frame_mib %.1f\n", millisecondsSinceExec(),
          residentKiB("VmHWM:") / 1024.0);
  _exit(0);
}

void SDL_RenderPresent(void* renderer) {
  (void)renderer;
  firstFrame();
}
int SDL_UpdateWindowSurface(void* window) {
  (void)window;
  firstFrame();
  return 0;
}
int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
  (void)window, (void)rects, (void)count;
  firstFrame();
  return 0;
}
