/*
 * Keeps a trinket window's background in an 8-bit memory canvas. The canvas is painted from the
 * first picture of an "ASEQ" resource through OMAnimation::splash and copied back for any damaged
 * region.
 */
#include "trinket/ao_background.h"

#include "gfx/mem_canvas.h"
#include "platform/constants.h"
#include "trinket/animation.h"

AOBackground::AOBackground(int width, int height) : picture_(new OMMemCanvas(width, height, 8)) {}

AOBackground::~AOBackground() {
  delete picture_;
}

void AOBackground::bkSetRes(OMRes* res) {
  OMAnimation::splash(picture_, res, 0);
}

void AOBackground::bkSetRes(OMIStream* stream) {
  OMAnimation::splash(picture_, stream, 0);
}

int AOBackground::bkRestore(OMMemCanvas* canvas, const OMRegion& area, OMRect&) {
  if (!canvas || area.isEmpty()) return 0;
  const OMRect r = area.bounds();
  // The source and destination share coordinates, and area acts as the mask, so only damaged
  // pixels are restored.
  canvas->blt(picture_, r.left, r.top, r.width(), r.height(), r.left, r.top, plat::SRCCOPY, &area);
  return 0;
}

void AOBackground::bkSetPalette(const OMColor* colors) {
  picture_->setPalette(colors);
}
