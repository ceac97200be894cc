// Screen effects. They play outside the message loop, drawing straight onto the window's screen
// canvas and resting a tick between steps; each loop is bounded by its number of ticks, so it ends
// even when the clock stands still.
#include <cmath>

#include "app/sys.h"
#include "engine/background.h"
#include "engine/game_window.h"
#include "engine/screen_paint.h"
#include "gfx/mem_canvas.h"
#include "gfx/region.h"
#include "gfx/wnd_canvas.h"
#include "platform/constants.h"
#include "trinket/trinket_window.h"

namespace {

constexpr int kFadeSteps = 20;
constexpr int kFadeStepTicks = 2;
// Only palette entries 10 to 245 fade; the ten at each end keep their colours.
constexpr int kFirstOwnColour = 10, kLastOwnColour = 245;

OMRect windowRect() {
  const OMMemCanvas* picture = theWindow->twCanvas();
  return OMRect(0, 0, picture->getWidth(), picture->getHeight());
}

void showAll() {
  ShowComposed(OMRegion(windowRect()));
  theWindow->twClearDirtyRects();
}

// Calls step(t) with the ticks passed, 0 <= t < duration, once per tick until the duration has
// passed.
template <typename Step>
void overTicks(long duration, Step step) {
  // The counter bounds the loop to duration+1 passes if the clock stands still, and t < 0 stops it
  // if the count goes backwards; a duration of 0 runs no step.
  const long start = OMSysTickCount();
  for (long i = 0; i <= duration; ++i) {
    const long t = OMSysTickCount() - start;
    if (t >= duration || t < 0) break;
    step(t);
    OMSysWaitForNextTick();
  }
}

// Gives the window a palette and holds it for a fade step.
void showFadeStep(const OMColor* colours) {
  theWindow->twSetPalette(colours);
  const long start = OMSysTickCount();
  // Waits until two ticks have passed, but at most eight times.
  for (int i = 0; i < 4 * kFadeStepTicks && OMSysTickCount() - start < kFadeStepTicks; ++i)
    OMSysWaitForNextTick();
}

OMRegion circle(const OMRect& r, long radius) {
  OMRegion disc;
  const int size = static_cast<int>(2 * radius);
  // A square of side 2*radius about the centre of r; a radius of 0 gives an empty region.
  if (size > 0) disc.set(OMPoint(r.width() / 2, r.height() / 2), size, size);
  return disc;
}

long halfDiagonal(const OMRect& r) {
  // Reaches the corners from the centre: 640 by 480 gives sqrt(640*640 + 480*480) / 2 = 400.
  return static_cast<long>(
      std::sqrt(double(r.width()) * r.width() + double(r.height()) * r.height()) / 2);
}

}  // namespace

void Background::fadeToBlack(int) {
  if (!theWindow) return;
  OMColor working[256];
  for (int i = 0; i < 256; ++i) working[i] = palette_[i];
  for (int step = 0; step < kFadeSteps; ++step) {
    for (int i = kFirstOwnColour; i <= kLastOwnColour; ++i) {
      // Each step takes a twentieth of the original value, rounded down, so 255 ends at 255 -
      // 20*12 = 15, not 0, and that last palette stays.
      working[i].red -= palette_[i].red / kFadeSteps;
      working[i].green -= palette_[i].green / kFadeSteps;
      working[i].blue -= palette_[i].blue / kFadeSteps;
    }
    showFadeStep(working);
  }
}

void Background::fadeFromBlack(int) {
  if (!theWindow) return;
  OMColor working[256];
  for (int i = 0; i < 256; ++i) {
    working[i] = palette_[i];
    if (i >= kFirstOwnColour && i <= kLastOwnColour)
      working[i].red = working[i].green = working[i].blue = 0;
  }
  for (int step = 0; step < kFadeSteps; ++step) {
    for (int i = kFirstOwnColour; i <= kLastOwnColour; ++i) {
      working[i].red += palette_[i].red / kFadeSteps;
      working[i].green += palette_[i].green / kFadeSteps;
      working[i].blue += palette_[i].blue / kFadeSteps;
    }
    showFadeStep(working);
  }
  // Stepping up reaches only 240 for 255, so the exact palette is set at the end.
  theWindow->twSetPalette(palette_);
}

void Background::irisSceneOut(int seconds) {
  if (!theWindow) return;
  const OMRect r = windowRect();
  const long radius = halfDiagonal(r), duration = 60L * seconds;
  overTicks(duration, [&](long t) {
    // Outside a circle shrinking from the half-diagonal to nothing, at 60 ticks a second, is
    // blacked out; the fill after the loop covers an early end.
    FillScreenBlack(OMRegion(r) - circle(r, radius * (duration - t) / duration));
  });
  FillScreenBlack(OMRegion(r));
}

void Background::irisSceneIn(int seconds) {
  if (!theWindow) return;
  const OMRect r = windowRect();
  const long radius = halfDiagonal(r), duration = 60L * seconds;
  // The picture is composed before the screen goes black, then revealed through a growing circle.
  ComposeWindowPicture();
  FillScreenBlack(OMRegion(r));
  overTicks(duration, [&](long t) { ShowComposed(circle(r, radius * t / duration)); });
  showAll();
}

void Background::wipe(WipeDir direction, int out, int seconds) {
  if (!theWindow) return;
  const OMRect r = windowRect();
  const long width = r.width(), duration = 60L * seconds;
  if (!out) {
    ComposeWindowPicture();
    FillScreenBlack(OMRegion(r));
  }
  // The edge starts on the side the sweep comes from; each tick handles only the strip between the
  // last edge and the new one, e.g. 640 wide over 120 ticks left to right, t 30 reaches 160.
  long edge = direction == kWipeRightToLeft ? width : 0;
  overTicks(duration, [&](long t) {
    long from = edge, to = edge;
    if (direction == kWipeRightToLeft)
      from = edge = width * (duration - t) / duration;
    else
      to = edge = width * t / duration;
    // No strip when the clock has not moved since the last step.
    if (from >= to) return;
    const OMRegion strip(OMRect(static_cast<int>(from), 0, static_cast<int>(to), r.height()));
    if (out)
      FillScreenBlack(strip);
    else
      ShowComposed(strip);
  });
  if (out)
    FillScreenBlack(OMRegion(r));
  else
    showAll();
}
