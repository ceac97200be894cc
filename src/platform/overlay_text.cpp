/*
 * Renders overlay text with FreeType. face() opens a regular and a bold face once, from the file
 * that detail::FaceFileFor names. TextWidth, Ascent and DrawText each size that face to the
 * requested pixel height, then read the text one UTF-8 character at a time through nextCode.
 * DrawText blends each glyph's coverage between the caller's background and ink and writes the
 * result through the Painter's pixel function, inside its clip. When no face could be opened,
 * width and ascent fall back to estimates from the pixel size and DrawText draws nothing.
 */
#include "platform/overlay_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "platform/gdi_internal.h"

namespace plat::overlay {
namespace {

// One face for each weight, opened on first use and kept for the process.
FT_Face face(bool bold) {
  // Initialised once; if FreeType fails, the library stays null, so every face() call returns null
  // and callers use their fallbacks.
  static FT_Library library = [] {
    FT_Library l = nullptr;
    return FT_Init_FreeType(&l) == 0 ? l : nullptr;
  }();
  static FT_Face faces[2] = {nullptr, nullptr};
  // A face that failed to open is not tried again on later calls.
  static bool tried[2] = {false, false};
  const int i = bold ? 1 : 0;
  if (!tried[i] && library) {
    tried[i] = true;
    const std::string path = detail::FaceFileFor("", bold, false);
    // A failed FT_New_Face resets the slot to null, so that weight counts as absent from then on.
    if (path.empty() || FT_New_Face(library, path.c_str(), 0, &faces[i])) faces[i] = nullptr;
  }
  return faces[i];
}

// The next character of a UTF-8 text; a broken sequence reads as '?'.
unsigned nextCode(const std::string& text, std::size_t* i) {
  const auto c = static_cast<unsigned char>(text[*i]);
  // extra is the number of continuation bytes: 0 below 0x80, 1 for a 110xxxxx lead and 2 for a
  // 1110xxxx lead; any other lead gives -1. For example, 0xC3 gives 1.
  int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : -1;
  // A sequence that would run past the end also reads as '?', and only its lead byte is skipped.
  if (extra < 0 || *i + static_cast<std::size_t>(extra) >= text.size()) {
    ++*i;
    return '?';
  }
  unsigned code = extra == 0 ? c : extra == 1 ? (c & 0x1F) : (c & 0x0F);
  // Each continuation byte adds its low six bits; 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
  for (int k = 1; k <= extra; ++k) code = (code << 6) | (text[*i + k] & 0x3F);
  *i += static_cast<std::size_t>(extra) + 1;
  return code;
}

bool sized(FT_Face f, int pixels) {
  // The size is clamped to 1..512 pixels; false means either no face or a size that FreeType
  // refused.
  return f && FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(std::clamp(pixels, 1, 512))) == 0;
}

std::uint8_t mix(std::uint8_t a, std::uint8_t b, unsigned coverage) {
  // A rounded linear blend: coverage 0 gives a and 255 gives b; a=0, b=255, coverage=128 gives
  // (32640 + 127) / 255 = 128.
  return static_cast<std::uint8_t>((a * (255 - coverage) + b * coverage + 127) / 255);
}

}  // namespace

std::uint32_t Argb(const void*, Rgb c) {
  return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

int TextWidth(const std::string& text, int pixels, bool bold) {
  FT_Face f = face(bold);
  // Fallback estimate of half the pixel size per byte, so "abcd" at 20 pixels gives 40.
  if (!sized(f, pixels)) return static_cast<int>(text.size()) * pixels / 2;
  long width = 0;
  for (std::size_t i = 0; i < text.size();)
    if (FT_Load_Char(f, nextCode(text, &i), FT_LOAD_DEFAULT) == 0) width += f->glyph->advance.x;
  // Advances are in 26.6 fixed point (1/64 pixel); adding 32 rounds to the nearest pixel, so 1000
  // units give 16.
  return static_cast<int>((width + 32) >> 6);
}

int Ascent(int pixels) {
  FT_Face f = face(false);
  // Fallback of four fifths of the size: 20 pixels give 16.
  if (!sized(f, pixels)) return pixels * 4 / 5;
  return static_cast<int>((f->size->metrics.ascender + 63) >> 6);
}

void DrawText(const Painter& p, int x, int y, const std::string& text, int pixels, bool bold,
              Rgb ink, Rgb background) {
  FT_Face f = face(bold);
  if (!sized(f, pixels)) return;
  // The baseline lies one rounded-up ascent below y, the same ascent that Ascent reports, so y is
  // the text's top.
  const int baseline = y + static_cast<int>((f->size->metrics.ascender + 63) >> 6);
  // The pen stays in 26.6 units so fractional advances add up exactly; only each glyph's left edge
  // is rounded to a pixel.
  long pen = static_cast<long>(x) << 6;
  for (std::size_t i = 0; i < text.size();) {
    // A glyph that fails to load is skipped without moving the pen.
    if (FT_Load_Char(f, nextCode(text, &i), FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot g = f->glyph;
    const FT_Bitmap& b = g->bitmap;
    const int left = static_cast<int>((pen + 32) >> 6) + g->bitmap_left;
    const int top = baseline - g->bitmap_top;
    for (unsigned row = 0; row < b.rows; ++row) {
      const int ty = top + static_cast<int>(row);
      if (ty < p.clip.top || ty >= p.clip.bottom) continue;
      for (unsigned col = 0; col < b.width; ++col) {
        const int tx = left + static_cast<int>(col);
        // FT_LOAD_RENDER in the default mode gives an 8-bit grey bitmap: one coverage byte per
        // pixel, with rows pitch bytes apart.
        const unsigned coverage = b.buffer[row * static_cast<unsigned>(b.pitch) + col];
        // Uncovered pixels keep what the caller painted, so background only shapes the partly
        // covered edges.
        if (tx < p.clip.left || tx >= p.clip.right || coverage == 0) continue;
        const Rgb c{mix(background.r, ink.r, coverage), mix(background.g, ink.g, coverage),
                    mix(background.b, ink.b, coverage)};
        p.target.pixels[static_cast<std::ptrdiff_t>(ty) * p.target.pitch + tx] = p.of(c);
      }
    }
    pen += g->advance.x;
  }
}

void FillRect(const Painter& p, const Rect& r, Rgb color) {
  const std::uint32_t value = p.of(color);
  // The rectangle is intersected with the clip; std::max(left, right) below turns a rectangle
  // lying beside the clip into an empty fill instead of a reversed range.
  const int left = std::max(r.left, p.clip.left), right = std::min(r.right, p.clip.right);
  for (int y = std::max(r.top, p.clip.top); y < std::min(r.bottom, p.clip.bottom); ++y)
    std::fill(
        p.target.pixels + static_cast<std::ptrdiff_t>(y) * p.target.pitch + left,
        p.target.pixels + static_cast<std::ptrdiff_t>(y) * p.target.pitch + std::max(left, right),
        value);
}

}  // namespace plat::overlay
