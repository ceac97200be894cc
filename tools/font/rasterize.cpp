/*
 * Renders the characters from space to '~' of a font file through FreeType as 1-bit bitmaps into a
 * Font, then adds a hollow box glyph at the index just past '~'. Rasterize sizes the face and
 * turns its 26.6 fixed-point metrics into whole pixels. It then loads each character as a
 * monochrome rendering and copies its bits into rows that span the whole line box, with the
 * baseline at row `ascent`. The face and library are released on every path once they are opened.
 */
#include "font/rasterize.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace nfnt {
namespace {

constexpr int kFirstPrintable = ' ';
constexpr int kLastPrintable = '~';
// Table index of the substitute glyph: one below the font's last index.
constexpr int kMissingGlyph = kLastPrintable + 1;

// The box fills the top two thirds of the ascent. For ascent 12: top 4, rows 4 to 11, width max(3,
// 6) = 6 and advance 8, so offset 1 leaves one blank column on each side.
Glyph boxGlyph(const Font& font) {
  Glyph g;
  const int height = font.ascent + font.descent;
  const int boxWidth = std::max(3, font.ascent / 2);
  const int top = std::max(0, font.ascent - font.ascent * 2 / 3);
  g.offset = 1;
  g.width = boxWidth;
  g.advance = boxWidth + 2;
  // Rows cover the full line box; those outside the box stay zero.
  g.rows.assign(static_cast<std::size_t>(height), std::vector<std::uint8_t>(boxWidth, 0));
  for (int y = top; y < font.ascent; ++y)
    for (int x = 0; x < boxWidth; ++x)
      if (y == top || y == font.ascent - 1 || x == 0 || x == boxWidth - 1) g.rows[y][x] = 1;
  return g;
}

}  // namespace

bool Rasterize(const std::string& facePath, int pixelSize, Font* font, std::string* error) {
  FT_Library library;
  if (FT_Init_FreeType(&library)) {
    *error = "cannot start FreeType";
    return false;
  }
  FT_Face face;
  if (FT_New_Face(library, facePath.c_str(), 0, &face)) {
    FT_Done_FreeType(library);
    *error = "cannot open the face " + facePath;
    return false;
  }
  bool ok = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0;
  if (ok) {
    *font = Font{};
    // The ascender is 26.6 fixed point, rounded up here: 700 (10.94 px) gives (700 + 63) >> 6 =
    // 11.
    font->ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    // FreeType's descender is negative, so it is negated before rounding up.
    font->descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    font->leading = std::max(
        0, static_cast<int>(face->size->metrics.height >> 6) - font->ascent - font->descent);
    // This makes the substitute glyph's index last - 1, the index strike_text falls back to.
    font->last = kMissingGlyph + 1;
    const int height = font->ascent + font->descent;
    for (int c = kFirstPrintable; c <= kLastPrintable && ok; ++c) {
      if (FT_Load_Char(face, static_cast<FT_ULong>(c),
                       FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) {
        *error = "cannot render character " + std::to_string(c);
        ok = false;
        break;
      }
      const FT_GlyphSlot slot = face->glyph;
      const FT_Bitmap& bitmap = slot->bitmap;
      Glyph g;
      // Rounds the advance to the nearest pixel: (x + 32) >> 6.
      g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
      g.offset = slot->bitmap_left;
      g.width = static_cast<int>(bitmap.width);
      g.rows.assign(static_cast<std::size_t>(height), std::vector<std::uint8_t>(g.width, 0));
      for (unsigned r = 0; r < bitmap.rows; ++r) {
        // bitmap_top counts up from the baseline to the bitmap's top row: with ascent 11 and
        // bitmap_top 8, bitmap row 0 lands at line row 3.
        const int y = font->ascent - slot->bitmap_top + static_cast<int>(r);
        if (y < 0 || y >= height) continue;  // ink beyond the line box is cut
        const unsigned char* row = bitmap.buffer + static_cast<long>(r) * bitmap.pitch;
        // Monochrome rows pack 8 pixels a byte, most significant bit first: x 10 reads byte 1, bit
        // 5.
        for (int x = 0; x < g.width; ++x) g.rows[y][x] = (row[x / 8] >> (7 - x % 8)) & 1;
      }
      font->glyphs[c] = std::move(g);
    }
    // The box needs the finished ascent and descent, so it is built only after every character has
    // succeeded.
    if (ok) font->glyphs[kMissingGlyph] = boxGlyph(*font);
  } else {
    *error = "cannot size the face to " + std::to_string(pixelSize) + " pixels";
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return ok;
}

}  // namespace nfnt
