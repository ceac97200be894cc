// Strike fonts come from resource files: any bytes must load as a font or as an empty one, and
// measuring and reading ink must stay inside what was loaded.
#include <cstddef>
#include <cstdint>

#include "gfx/nfnt_font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  OMNFNTFont font(data, size);
  static const char kText[] = "Quillby ~{}|\x01\x7F\xFF";
  font.getWidth(kText);
  font.getRect(kText);
  for (int c = 0; c < 256; ++c) {
    const OMNFNTFont::Glyph g = font.glyph(static_cast<unsigned char>(c));
    for (int x = 0; x < g.width && x < 8; ++x)
      for (int y = 0; y < font.imageHeight() && y < 8; ++y) font.ink(g.column + x, y);
  }
  return 0;
}
