#include "font/strike_text.h"

#include <algorithm>

namespace nfnt {
namespace {

// A glyph as the encoded font gives it back: the writer stores the offset less the font's kern
// and both offset and advance in a byte.
struct Placed {
  const Glyph* glyph = nullptr;
  int dx = 0, advance = 0;
};

Placed place(const Font& font, unsigned char c) {
  int kern = 0;
  for (const auto& [code, g] : font.glyphs) kern = std::min(kern, g.offset);
  // Codes past the last table entry, and those with no glyph, draw the substitute.
  auto found = c <= font.last + 1 ? font.glyphs.find(c) : font.glyphs.end();
  if (found == font.glyphs.end()) found = font.glyphs.find((font.last & 0xFF) - 1);
  if (found == font.glyphs.end()) return {};
  const Glyph& g = found->second;
  return {&g, std::clamp(g.offset - kern, 0, 255) + kern, std::clamp(g.advance, 0, 255)};
}

}  // namespace

TextBox MeasureText(const Font& font, const std::string& text) {
  TextBox box{0, -font.ascent, 0, font.descent};
  if (text.empty()) return box;
  int width = 0;
  for (unsigned char c : text) width += place(font, c).advance;
  const Placed first = place(font, static_cast<unsigned char>(text.front()));
  const Placed last = place(font, static_cast<unsigned char>(text.back()));
  box.left = first.dx;
  box.right = width - last.advance + last.dx + (last.glyph ? last.glyph->width : 0);
  return box;
}

void ForEachInk(const Font& font, const std::string& text, int x, int y,
                const std::function<void(int, int)>& ink) {
  const int height = font.ascent + font.descent;
  for (unsigned char c : text) {
    const Placed p = place(font, c);
    if (p.glyph) {
      const int rows = std::min(height, static_cast<int>(p.glyph->rows.size()));
      for (int row = 0; row < rows; ++row) {
        const auto& bits = p.glyph->rows[static_cast<std::size_t>(row)];
        const int columns = std::min(p.glyph->width, static_cast<int>(bits.size()));
        for (int column = 0; column < columns; ++column)
          if (bits[static_cast<std::size_t>(column)]) ink(x + p.dx + column, y - font.ascent + row);
      }
    }
    x += p.advance;
  }
}

void CentrePen(const Font& font, const std::string& text, int left, int top, int width, int height,
               int* x, int* y) {
  const TextBox box = MeasureText(font, text);
  *x = left + (width - box.width()) / 2 - box.left;
  *y = top + (height - box.height()) / 2 - box.top;
}

}  // namespace nfnt
