// Bitmaps come from resource libraries: any bytes, read as a bitmap and drawn whole and masked.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gfx/bitmap.h"
#include "gfx/mem_canvas.h"
#include "platform/platform.h"
#include "support/headless_start.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartHeadlessOnce();
  OMBitmap bitmap(static_cast<OMIStream*>(nullptr));
  bitmap.createInstance(data, size);
  if (bitmap.isEmpty()) return 0;
  bitmap.createMask();  // every depth, whether or not it can be drawn here
  OMMemCanvas canvas(64, 48, 8);
  canvas.draw(-3, -2, bitmap);
  canvas.transparent = 1;
  canvas.draw(5, 7, bitmap);
  return 0;
}
