#include "picture/palette_writer.h"

namespace picture {

std::vector<std::uint8_t> WritePalette(const Palette& palette) {
  std::vector<std::uint8_t> out;
  out.reserve(256 * 6);
  for (const Rgb& c : palette) {
    // Both bytes hold the component so that a reader taking all 16 bits sees full brightness as
    // 0xFFFF.
    for (std::uint8_t v : {c.r, c.g, c.b}) out.insert(out.end(), {v, v});
  }
  return out;
}

}  // namespace picture
