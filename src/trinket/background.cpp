/*
 * Keeps a file-wide count of live backgrounds, warns the user when a second one is made, and by
 * default paints restored areas white.
 */
#include "trinket/background.h"

#include "app/sys.h"
#include "gfx/mem_canvas.h"

namespace {

int backgrounds = 0;

}  // namespace

OMTBackground::OMTBackground() {
  if (backgrounds > 0) OMSysUserMessage(kTwoBackgroundsMessage, 0, nullptr);
  ++backgrounds;
}

OMTBackground::~OMTBackground() {
  if (backgrounds > 0) --backgrounds;
}

bool OMTBackground::exists() {
  return backgrounds > 0;
}

int OMTBackground::bkRestore(OMMemCanvas* canvas, const OMRegion& area, OMRect&) {
  if (!canvas || area.isEmpty()) return 0;
  const int fill = canvas->fill, frame = canvas->frame;
  const OMColor fillColor = canvas->fillColor;
  // Fill without frame paints the area's inside white. The saved settings are put back afterwards,
  // and returning 0 asks for no extra area.
  canvas->fill = 1;
  canvas->frame = 0;
  canvas->fillColor = OMColor(65535, 65535, 65535);
  canvas->draw(area);
  canvas->fill = fill;
  canvas->frame = frame;
  canvas->fillColor = fillColor;
  return 0;
}
