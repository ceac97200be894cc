// "QBGB" palettes come from resource files: any bytes load as 256 colours or leave the colours as
// they were, and never read past the resource.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gfx/color.h"
#include "res/istream_mem.h"
#include "trinket/animation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly the input's size, so that the sanitizer sees any read past its end.
  std::vector<std::uint8_t> bytes(data, data + size);
  OMColor colors[256];
  for (OMColor& c : colors) c = OMColor(1, 2, 3, OMColor::kRGB);
  const int loaded =
      OMAnimation::loadPalette(new OMIStreamMem(static_cast<long>(size), bytes.data()), colors);
  const bool bigEnough = size >= 256 * 6;
  if (loaded != (bigEnough ? 1 : 0)) __builtin_trap();
  if (!loaded) {
    for (const OMColor& c : colors)
      if (c.red != 1 || c.green != 2 || c.blue != 3) __builtin_trap();
    return 0;
  }
  // Each colour is its six bytes: red, green and blue as little-endian words.
  for (int i = 0; i < 256; ++i) {
    const std::uint8_t* r = bytes.data() + i * 6;
    if (colors[i].red != (r[0] | (r[1] << 8)) || colors[i].blue != (r[4] | (r[5] << 8)))
      __builtin_trap();
  }
  return 0;
}
