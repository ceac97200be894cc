/*
 * Draws colour emoji by rasterising them with FreeType from the colour font's bitmap strike and
 * painting the result through Cairo, scaled to a wanted height. LoadGlyph keeps one open face and
 * a cache of copied bitmaps keyed by code point for the whole run, so each glyph is rendered once.
 * DrawEmoji copies a cached bitmap into a Cairo-strided buffer, wraps it as a surface and paints
 * it centred.
 */
#include "picture/emoji.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <map>
#include <vector>

namespace picture {
namespace {

constexpr const char* kEmojiFace = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

struct Glyph {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgra;  // premultiplied, as Cairo's ARGB32 on a little-endian machine
};

// The glyphs loaded so far; the face stays open for the program's lifetime.
bool LoadGlyph(unsigned cp, Glyph* glyph, std::string* error) {
  static std::map<unsigned, Glyph> cache;
  if (auto it = cache.find(cp); it != cache.end()) {
    *glyph = it->second;
    return true;
  }
  static FT_Library library = nullptr;
  static FT_Face face = nullptr;
  if (!face) {
    // Colour bitmap fonts come in fixed sizes only, so the first strike is selected; a face with
    // none is refused.
    if (FT_Init_FreeType(&library) || FT_New_Face(library, kEmojiFace, 0, &face) ||
        face->num_fixed_sizes < 1 || FT_Select_Size(face, 0)) {
      *error = std::string("cannot open the colour strike of ") + kEmojiFace;
      // Resetting face makes the next call try to open the font again.
      face = nullptr;
      return false;
    }
  }
  const FT_UInt index = FT_Get_Char_Index(face, cp);
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_COLOR) ||
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) ||
      face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
    *error = "no colour emoji for code point " + std::to_string(cp);
    return false;
  }
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  glyph->width = static_cast<int>(bitmap.width);
  glyph->height = static_cast<int>(bitmap.rows);
  glyph->bgra.resize(static_cast<std::size_t>(glyph->width) * glyph->height * 4);
  // FreeType's pitch need not equal width * 4, so rows are copied one by one into a tightly packed
  // buffer.
  for (int y = 0; y < glyph->height; ++y)
    std::memcpy(&glyph->bgra[static_cast<std::size_t>(y) * glyph->width * 4],
                bitmap.buffer + y * bitmap.pitch, static_cast<std::size_t>(glyph->width) * 4);
  cache[cp] = *glyph;
  return true;
}

}  // namespace

bool DrawEmoji(cairo_t* cr, unsigned cp, double cx, double cy, double size, std::string* error) {
  Glyph glyph;
  if (!LoadGlyph(cp, &glyph, error)) return false;
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, glyph.width);
  // Cairo may want a wider row than the glyph's, so each row is placed at Cairo's stride.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(stride) * glyph.height);
  for (int y = 0; y < glyph.height; ++y)
    std::memcpy(&pixels[static_cast<std::size_t>(y) * stride],
                &glyph.bgra[static_cast<std::size_t>(y) * glyph.width * 4],
                static_cast<std::size_t>(glyph.width) * 4);
  // The surface only borrows pixels, which outlives it because the surface is destroyed before
  // returning.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_ARGB32,
                                                                 glyph.width, glyph.height, stride);
  // The scale fits the glyph's height to size and keeps its aspect. For example, a 136 x 128
  // bitmap at size 64 gets 0.5, is drawn 68 x 64, and has its top-left at (cx - 34, cy - 32).
  const double scale = size / glyph.height;
  cairo_save(cr);
  cairo_translate(cr, cx - glyph.width * scale / 2, cy - size / 2);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(surface);
  return true;
}

}  // namespace picture
