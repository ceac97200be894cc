/*
 * Builds an outline trinket from an inner rectangle and a depth. It draws by switching the window
 * canvas for a moment to frame-only drawing with a one-pixel pen in its colour.
 */
#include "trinket/box.h"

#include "gfx/mem_canvas.h"
#include "trinket/trinket_window.h"

Box::Box(OMTrinketWindow* window, int x, int y, int width, int height, const OMColor& colour,
         int depth)
    : OMTrinket(window, kClipRegion), colour_(colour) {
  // Grows the inner rectangle by one pixel each way: x 10 with width 20 gives left 9 and right 31.
  setBox(OMRect(x - 1, y - 1, x + width + 1, y + height + 1));
  trSetTouchy(0);
  trSetZ(depth);
  trMakeAllDirty();
}

OMScriptableObject* Box::copy() const {
  const OMRect b = box();
  // Adding 1 to left and top and taking 2 from width and height undoes the constructor's growth,
  // so the copy outlines the same rectangle.
  return new Box(window(), b.left + 1, b.top + 1, b.width() - 2, b.height() - 2, colour_, trGetZ());
}

void Box::trDraw() {
  OMMemCanvas* canvas = window()->twCanvas();
  if (!canvas) return;
  const int fill = canvas->fill, frame = canvas->frame, pen = canvas->penSize;
  const OMColor frameColor = canvas->frameColor;
  canvas->fill = 0;
  canvas->frame = 1;
  canvas->penSize = 1;
  canvas->frameColor = colour_;
  // A one-pixel pen outlines the rectangle on its own edge pixels: the box's edge.
  canvas->draw(box());
  canvas->fill = fill;
  canvas->frame = frame;
  canvas->penSize = pen;
  canvas->frameColor = frameColor;
}
