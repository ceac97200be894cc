/*
 * Computes the circles through which the opening and closing films end, and shows the composed
 * window picture through a region that changes each turn. Only what the previous region showed and
 * the new one hides is filled black.
 */
#include "activities/framing/iris.h"

#include <algorithm>

#include "engine/game_window.h"
#include "engine/screen_paint.h"
#include "gfx/mem_canvas.h"
#include "gfx/wnd_canvas.h"
#include "platform/constants.h"
#include "trinket/trinket_window.h"

namespace {

// The radius falls linearly from 400 at 0 percent to 0 at 100; 50 percent gives 200.
int radiusAt(long percent) {
  return static_cast<int>(std::max(0L, 400 * (100 - std::min(percent, 100L)) / 100));
}

}  // namespace

IrisCircle OpeningIris(long ticks) {
  const long p = std::clamp(ticks * 100 / 240, 0L, 100L);
  return {static_cast<int>(320 + 13 * p / 100), static_cast<int>(240 - 50 * p / 100), radiusAt(p)};
}

IrisCircle ClosingIris(int position) {
  // Positions 125 to 157 map to 0 to 100 percent: 141 gives 50 percent and radius 200, while 157
  // and later give radius 0.
  const long p = std::clamp((position - 125L) * 100 / 32, 0L, 100L);
  return {320, 240, radiusAt(p)};
}

IrisView::IrisView() : last_(wholeWindow()) {}

OMRegion IrisView::circle(const IrisCircle& iris) {
  OMRegion disc;
  if (iris.radius > 0) disc.set(OMPoint(iris.x, iris.y), 2 * iris.radius, 2 * iris.radius);
  return disc * wholeWindow();
}

OMRegion IrisView::wholeWindow() {
  return OMRegion(OMRect(0, 0, 640, 480));
}

void IrisView::show(const OMRegion& visible) {
  if (!theWindow) return;
  const OMRegion covered = last_ - visible;
  if (!covered.isEmpty()) FillScreenBlack(covered);
  last_ = visible;
  // The picture is composed here rather than by the window's own service, which copies nothing
  // while the screen copy is off.
  ComposeWindowPicture();
  theWindow->twClearDirtyRects();
  if (!visible.isEmpty()) ShowComposed(visible);
}
