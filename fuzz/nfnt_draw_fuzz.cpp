// Strike fonts come from resource files: any bytes must draw text onto a canvas, at any place
// and partly outside it, without touching memory outside the font or the canvas.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx/color.h"
#include "gfx/mem_canvas.h"
#include "gfx/nfnt_font.h"
#include "support/headless_start.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartHeadlessOnce();
  if (size < 2) return 0;
  // The last two bytes (padding, in a resource) place the text; the rest is the font.
  const int x = static_cast<std::int8_t>(data[size - 2]);
  const int y = static_cast<std::int8_t>(data[size - 1]);
  const std::vector<std::uint8_t> bytes(data, data + size - 2);
  OMNFNTFont font(bytes.data(), bytes.size());
  static OMMemCanvas* canvas = new OMMemCanvas(48, 32, 8);
  canvas->font = &font;
  canvas->textColor = OMColor(0, 0, 0, static_cast<std::int32_t>(size % 256));
  static const char kText[] = "Quillby ~{}|\x01\x7F\xFF";
  canvas->draw(x, y, kText);
  canvas->textColor = OMColor(0xFFFF, 0x8000, 0, OMColor::kRGB);
  canvas->draw(x - 40, y + 20, "ab");
  canvas->font = nullptr;
  return 0;
}
