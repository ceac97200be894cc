// Text on canvases: strike fonts paint their ink in two raster passes so that whatever lies between
// the strokes shows through.

#include <cstring>

#include "gfx/canvas.h"
#include "gfx/nfnt_font.h"
#include "platform/text.h"

namespace {

plat::BITMAPINFO strikeInfo(const OMNFNTFont& font, plat::RGBQUAD zero, plat::RGBQUAD one) {
  plat::BITMAPINFO info{};
  info.bmiHeader.biSize = 40;
  info.bmiHeader.biWidth = font.strikeWidth();
  info.bmiHeader.biHeight = -font.strikeHeight();  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 1;
  info.bmiHeader.biClrUsed = 2;
  info.bmiColors[0] = zero;
  info.bmiColors[1] = one;
  return info;
}

}  // namespace

void OMCanvas::draw(int x, int y, const char* text) {
  if (!text || !font) return;
  const plat::COLORREF colour = OMCanvasMakeColorRef(this, textColor);
  setupToDraw();
  if (std::strcmp(font->isA(), OMNFNTFont::className) == 0) {
    for (const char* c = text; *c; ++c)
      x += drawNFNTChar(x, y, static_cast<unsigned char>(*c), colour);
  } else if (dc) {
    // Platform fonts place text by its top: the baseline goes ascent lower.
    plat::SetBkMode(dc, plat::TRANSPARENT);
    plat::SetTextColor(dc, colour);
    plat::HFONT previous = plat::SelectObject(dc, font->handle());
    plat::TEXTMETRIC tm;
    plat::GetTextMetrics(dc, &tm);
    plat::TextOut(dc, x, y - tm.tmAscent, text, static_cast<int>(std::strlen(text)));
    if (previous) plat::SelectObject(dc, previous);
  }
  resetAfterDraw();
}

int OMCanvas::drawNFNTChar(int x, int y, unsigned char c, unsigned long colour) const {
  const auto* strikeFont = static_cast<const OMNFNTFont*>(font);
  const OMNFNTFont::Glyph g = strikeFont->glyph(c);
  if (g.width <= 0 || !dc || strikeFont->strikeHeight() <= 0) return g.advance;
  const int left = x + g.dx;
  const int top = y - strikeFont->getAscent();
  const int height = std::min(strikeFont->imageHeight(), strikeFont->strikeHeight());
  if (height <= 0) return g.advance;
  // Pass one clears the ink pixels (ink as black ANDed, the rest white); pass two ORs the colour
  // into them (ink as the colour, the rest black).
  const plat::RGBQUAD black{0, 0, 0, 0}, white{255, 255, 255, 0};
  const plat::COLORREF rgb = colour;
  plat::RGBQUAD ink{0, 0, 0, 0};
  if ((rgb >> 24) == 0x01) {
    OMColor palette[256];
    getPalette(palette);
    const OMColor& entry = palette[rgb & 0xFF];
    ink = {static_cast<std::uint8_t>(entry.blue >> 8), static_cast<std::uint8_t>(entry.green >> 8),
           static_cast<std::uint8_t>(entry.red >> 8), 0};
  } else {
    ink = {static_cast<std::uint8_t>(plat::GetBValue(rgb)),
           static_cast<std::uint8_t>(plat::GetGValue(rgb)),
           static_cast<std::uint8_t>(plat::GetRValue(rgb)), 0};
  }
  const plat::BITMAPINFO clearInk = strikeInfo(*strikeFont, white, black);
  plat::StretchDIBits(dc, left, top, g.width, height, g.column, 0, g.width, height,
                      strikeFont->strikeBits(), &clearInk, plat::DIB_RGB_COLORS, plat::SRCAND);
  const plat::BITMAPINFO paintInk = strikeInfo(*strikeFont, black, ink);
  plat::StretchDIBits(dc, left, top, g.width, height, g.column, 0, g.width, height,
                      strikeFont->strikeBits(), &paintInk, plat::DIB_RGB_COLORS, plat::SRCPAINT);
  return g.advance;
}
