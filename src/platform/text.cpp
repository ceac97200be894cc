/*
 * Builds fonts by asking fontconfig for the best outline file for a family, weight and slant,
 * opening it with FreeType at a pixel height, and then measuring and drawing single-byte text on a
 * context that has the font selected. Each drawing context points at one Font, and the font's
 * selected count makes DeleteObject refuse it while any context holds it; a context without a font
 * uses the shared stock font. Glyphs are loaded one character at a time into the face's single
 * glyph slot, so each load replaces the previous glyph and the slot must be read before the next
 * load. Font files added by the process are kept in a list, so that one can be dropped without
 * losing the rest.
 */
#include "platform/text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/gdi_internal.h"

namespace plat {

// A font handed out as an HFONT. Its metrics are whole pixels computed once, when the font is
// made. face is null when no file could be opened; such a font still measures text but draws no
// glyphs.
struct Font {
  FT_Face face = nullptr;
  int height = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  // Set only on the font GetStockFont creates, which DeleteObject then refuses.
  bool stock = false;
  // How many contexts hold this font at the moment. SelectObject and detail::releaseFont keep the
  // count, and DeleteObject refuses while it is above zero.
  int selected = 0;
  int ascent = 0, descent = 0, leading = 0;
};

namespace {

constexpr int kSystemFontHeight = 16;

// One FreeType library for the process, initialised on the first call. If initialisation fails it
// stays null, and makeFont then builds faceless fonts.
FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  return lib;
}

// Paths that AddFontResource registered, in order. RemoveFontResource uses them to register the
// other files again after clearing them all.
std::vector<std::string>& addedFiles() {
  static std::vector<std::string> files;
  return files;
}

// The file of the face fontconfig picks for a family, weight and slant.
std::string matchFace(const std::string& family, bool bold, bool italic) {
  // An empty family asks for the generic sans-serif family, and only outline faces are accepted.
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(
      pattern, FC_FAMILY,
      reinterpret_cast<const FcChar8*>(family.empty() ? "sans-serif" : family.c_str()));
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // The configuration and default substitutions run before matching so that the pattern holds the
  // fields fontconfig scores with. The returned path is empty when nothing matches or the match
  // has no file.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string path;
  FcChar8* file = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
    path = reinterpret_cast<const char*>(file);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return path;
}

HFONT makeFont(int height, bool bold, bool italic, bool underline, const std::string& family) {
  auto font = std::make_unique<Font>();
  // The height is kept between 1 and 512 pixels, so a zero or huge request still yields a usable
  // font.
  font->height = std::clamp(height, 1, 512);
  font->bold = bold;
  font->italic = italic;
  font->underline = underline;
  const std::string path = matchFace(family, bold, italic);
  // Any failure here (no library, no matched file, or a file FreeType cannot open) leaves face
  // null instead of failing the call.
  if (!library() || path.empty() || FT_New_Face(library(), path.c_str(), 0, &font->face))
    font->face = nullptr;
  if (font->face) {
    FT_Set_Pixel_Sizes(font->face, 0, static_cast<FT_UInt>(font->height));
    const FT_Size_Metrics& m = font->face->size->metrics;
    // FreeType metrics are 26.6 fixed point, and adding 63 before the shift rounds up to whole
    // pixels: an ascender of 760 (11.875 px) gives 12.
    font->ascent = static_cast<int>((m.ascender + 63) >> 6);
    font->descent = static_cast<int>((-m.descender + 63) >> 6);
    // Leading is whatever line height is left after ascent and descent, and it is never negative.
    font->leading = std::max(0, static_cast<int>(m.height >> 6) - font->ascent - font->descent);
  } else {
    // Without any face, text measures as boxes of half the height and draws nothing.
    font->ascent = font->height * 4 / 5;
    // Descent takes the remainder, so ascent plus descent equals the height exactly: a height of
    // 16 gives 12 and 4.
    font->descent = font->height - font->ascent;
  }
  // Ownership passes to the caller, and DeleteObject frees the font.
  return font.release();
}

// Metrics and drawing use the context's selected font, or the stock font when no font is selected
// or the context is null.
const Font& fontOf(HDC hdc) {
  return (hdc && hdc->font) ? *hdc->font : *GetStockFont(SYSTEM_FONT);
}

// Loads one character's glyph as a 1-bit image with the font's synthetic styles.
bool loadGlyph(const Font& font, unsigned char c, bool render) {
  if (!font.face) return false;
  // The synthetic styles apply only when the face lacks the style itself. Otherwise the transform
  // is reset, because a transform stays on the face between loads.
  if (font.italic && !(font.face->style_flags & FT_STYLE_FLAG_ITALIC)) {
    FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
    FT_Set_Transform(font.face, &shear, nullptr);
  } else {
    FT_Set_Transform(font.face, nullptr, nullptr);
  }
  if (FT_Load_Char(font.face, c, FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) return false;
  // Emboldening works on the loaded outline before rendering, so it widens the bitmap and the
  // advance read afterwards.
  if (font.bold && !(font.face->style_flags & FT_STYLE_FLAG_BOLD))
    FT_GlyphSlot_Embolden(font.face->glyph);
  // With render false only the outline and advance are loaded, which is all advanceOf needs.
  return !render || FT_Render_Glyph(font.face->glyph, FT_RENDER_MODE_MONO) == 0;
}

int advanceOf(const Font& font, unsigned char c) {
  // In a faceless font every character advances by half the height.
  if (!font.face) return font.height / 2;
  // The advance is rounded to the nearest pixel: 600 (9.375 px) gives 9. A glyph that fails to
  // load adds nothing.
  return loadGlyph(font, c, false) ? static_cast<int>((font.face->glyph->advance.x + 32) >> 6) : 0;
}

}  // namespace

namespace detail {
// Gives other platform code the file that a family, weight and slant resolve to.
std::string FaceFileFor(const std::string& family, bool bold, bool italic) {
  return matchFace(family, bold, italic);
}

// Removes a context's font when the context goes away, undoing the count SelectObject added.
void releaseFont(HDC hdc) {
  if (hdc && hdc->font) --hdc->font->selected;
  if (hdc) hdc->font = nullptr;
}
}  // namespace detail

// The id is ignored. Every call returns the same font, made once at kSystemFontHeight in the
// default family.
HFONT GetStockFont(int) {
  static HFONT system = [] {
    HFONT f = makeFont(kSystemFontHeight, false, false, false, "");
    f->stock = true;
    return f;
  }();
  return system;
}

HFONT CreateFont(int height, int weight, bool italic, bool underline, const std::string& family) {
  // A negative height is taken as its magnitude. A weight of FW_BOLD or more gives bold, and
  // anything lighter gives regular.
  return makeFont(std::abs(height), weight >= FW_BOLD, italic, underline, family);
}

bool DeleteObject(HFONT font) {
  if (!font || font->stock || font->selected) return false;
  if (font->face) FT_Done_Face(font->face);
  delete font;
  return true;
}

HFONT SelectObject(HDC hdc, HFONT font) {
  if (!hdc || !font) return nullptr;
  // When the context had no font, the stock font is returned, so the returned value can always be
  // selected back.
  HFONT old = hdc->font ? hdc->font : GetStockFont(SYSTEM_FONT);
  // Selecting the font the context already holds decrements and then increments, leaving its count
  // unchanged.
  if (hdc->font) --hdc->font->selected;
  hdc->font = font;
  ++font->selected;
  return old;
}

bool GetTextMetrics(HDC hdc, TEXTMETRIC* metrics) {
  if (!hdc || !metrics) return false;
  const Font& f = fontOf(hdc);
  *metrics = {f.ascent + f.descent, f.ascent, f.descent, f.leading};
  return true;
}

bool GetTextExtentPoint(HDC hdc, const char* text, int length, SIZE* size) {
  // A null text is accepted only when length is zero or negative, which measures as zero width.
  if (!hdc || !size || (!text && length > 0)) return false;
  const Font& f = fontOf(hdc);
  int width = 0;
  // The width is the sum of the rounded advances. The height is ascent plus descent, without
  // leading.
  for (int i = 0; i < length; ++i) width += advanceOf(f, static_cast<unsigned char>(text[i]));
  *size = {width, f.ascent + f.descent};
  return true;
}

bool GetCharABCWidths(HDC hdc, unsigned first, unsigned last, ABC* widths) {
  // widths must have room for last - first + 1 entries. Codes above 255 are refused because text
  // is single bytes.
  if (!hdc || !widths || last < first || last > 255) return false;
  const Font& f = fontOf(hdc);
  for (unsigned c = first; c <= last; ++c) {
    ABC& abc = widths[c - first];
    // A character whose glyph cannot be rendered, and every character of a faceless font, reports
    // all-zero widths.
    abc = {};
    if (!loadGlyph(f, static_cast<unsigned char>(c), true)) continue;
    const FT_GlyphSlot g = f.face->glyph;
    const int advance = static_cast<int>((g->advance.x + 32) >> 6);
    abc.abcA = g->bitmap_left;
    abc.abcB = g->bitmap.width;
    // C is what is left of the advance after the ink: advance 9, left bearing 1 and ink width 6
    // give C = 2. C is negative when the ink overhangs.
    abc.abcC = advance - abc.abcA - static_cast<int>(abc.abcB);
  }
  return true;
}

bool TextOut(HDC hdc, int x, int y, const char* text, int length) {
  if (!hdc || (!text && length > 0)) return false;
  detail::Surface s;
  if (!detail::surfaceOf(hdc, &s)) return false;
  const Font& f = fontOf(hdc);
  const std::uint8_t ink = ResolveColor(hdc, hdc->textColor);
  // y is the top of the text, and glyph rows are placed relative to the baseline, which lies one
  // ascent below it.
  const int baseline = y + f.ascent;
  // The opaque box covers the measured extent in surface coordinates, and it is filled before any
  // glyph is drawn over it.
  if (hdc->bkMode == OPAQUE) {
    SIZE extent;
    GetTextExtentPoint(hdc, text, length, &extent);
    const Region box(Rect{s.origin.x + x, s.origin.y + y, s.origin.x + x + extent.cx,
                          s.origin.y + y + extent.cy});
    detail::fillArea(s, box, ResolveColor(hdc, hdc->bkColor));
  }
  auto plot = [&](int px, int py) {
    const Point at{s.origin.x + px, s.origin.y + py};
    // Pixels outside the surface clip are dropped, so a glyph that is partly outside draws only
    // its visible part.
    if (s.clip.contains(at)) s.pixels[static_cast<std::size_t>(at.y) * s.stride + at.x] = ink;
  };
  int pen = x;
  for (int i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!loadGlyph(f, c, true)) continue;
    const FT_GlyphSlot g = f.face->glyph;
    const FT_Bitmap& bitmap = g->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      // Mono bitmaps pack eight pixels per byte, leftmost in the top bit, with pitch bytes per
      // row. For example, column 10 is bit 5 of byte 1.
      const unsigned char* bits = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
      for (unsigned col = 0; col < bitmap.width; ++col)
        if ((bits[col / 8] >> (7 - col % 8)) & 1)
          plot(pen + g->bitmap_left + static_cast<int>(col),
               baseline - g->bitmap_top + static_cast<int>(row));
    }
    // The pen moves by the same rounded advance that GetTextExtentPoint sums for glyphs that load.
    pen += static_cast<int>((g->advance.x + 32) >> 6);
  }
  if (f.underline)
    for (int px = x; px < pen; ++px) plot(px, baseline + 1);
  // The whole clip bounds are reported as changed, not just the text's box.
  detail::markChanged(s, s.clip.bounds());
  return true;
}

bool IsFontFamilyInstalled(const std::string& family) {
  if (family.empty()) return false;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcObjectSet* fields = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, fields);
  bool found = false;
  // A face may carry several family names. The requested name must equal one of them exactly, and
  // the search stops at the first match.
  for (int i = 0; fonts && i < fonts->nfont && !found; ++i) {
    FcChar8* name = nullptr;
    for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &name) == FcResultMatch; ++k)
      if (family == reinterpret_cast<const char*>(name)) found = true;
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(fields);
  FcPatternDestroy(pattern);
  return found;
}

bool AddFontResource(const std::string& path) {
  // A file that fontconfig refuses is not recorded.
  if (!FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str())))
    return false;
  // Adding the same path twice records it twice, and each RemoveFontResource call drops one
  // record.
  addedFiles().push_back(path);
  return true;
}

bool RemoveFontResource(const std::string& path) {
  auto& files = addedFiles();
  const auto it = std::find(files.begin(), files.end(), path);
  if (it == files.end()) return false;
  files.erase(it);
  // Fontconfig forgets application fonts only all at once: the others are added again.
  FcConfigAppFontClear(nullptr);
  for (const std::string& other : files)
    FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(other.c_str()));
  return true;
}

}  // namespace plat
