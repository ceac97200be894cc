/*
 * Device contexts and GDI objects are plain heap or static structs, with pointers as handles.
 * Every selection goes through reselect, which keeps a count of selections on each object.
 * DeleteObject refuses objects that are stock or still selected. Window contexts draw into the
 * shared screen buffer in state(), clipped to what the window shows; memory contexts draw into
 * their selected Bitmap. Colour references become palette indexes by smallest squared RGB
 * distance, against either a bitmap's colour table or the system palette, which RealizePalette
 * fills from a logical palette.
 */
#include "platform/gdi.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "platform/gdi_internal.h"
#include "platform/state.h"

namespace plat {
namespace {

using detail::find;

// Decrementing before incrementing leaves the count unchanged when an object is reselected into
// its own slot. A null on either side is skipped.
template <class T>
void reselect(T*& slot, T* next) {
  if (slot) --slot->selected;
  slot = next;
  if (slot) ++slot->selected;
}

std::vector<PaletteEntry> staticEntries() {
  const auto& statics = StaticColors();
  return {statics.begin(), statics.end()};
}

// The system palette entry a logical palette entry shows as: its own place when the system palette
// holds the same colour there (the palette has been realised), else the nearest colour.
std::uint8_t toSystem(const Palette& palette, unsigned i) {
  const auto& system = detail::state().screen.palette;
  // An out-of-range index falls back to entry 0, so PALETTEINDEX(300) on a 256-entry palette
  // resolves as entry 0.
  if (i >= palette.entries.size()) i = 0;
  const PaletteEntry& e = palette.entries[i];
  if (i < 256 && system[i].red == e.red && system[i].green == e.green && system[i].blue == e.blue)
    return static_cast<std::uint8_t>(i);
  // -1 means no preferred index.
  return detail::nearest(system.data(), 256, e.red, e.green, e.blue, -1);
}

std::uint8_t nearestStatic(int r, int g, int b) {
  const auto& system = detail::state().screen.palette;
  // Packs the first ten system entries and the ten starting at kFirstStaticHigh into one array. A
  // match k of 10 or more maps back, so 12 becomes kFirstStaticHigh+2.
  std::array<PaletteEntry, 20> statics;
  for (int i = 0; i < 10; ++i) statics[i] = system[i];
  for (int i = 0; i < 10; ++i) statics[10 + i] = system[kFirstStaticHigh + i];
  const std::uint8_t k = detail::nearest(statics.data(), 20, r, g, b, -1);
  return static_cast<std::uint8_t>(k < 10 ? k : kFirstStaticHigh + (k - 10));
}

}  // namespace

namespace detail {

// An exact match at preferred wins over an identical colour earlier in the table. Otherwise the
// strict < keeps the lowest index among equal distances. Example: black and white against
// (100,100,100) give 30000 and 72075, so index 0. A count of 0 returns 0.
std::uint8_t nearest(const PaletteEntry* colors, int count, int r, int g, int b, int preferred) {
  if (preferred >= 0 && preferred < count && colors[preferred].red == r &&
      colors[preferred].green == g && colors[preferred].blue == b)
    return static_cast<std::uint8_t>(preferred);
  int best = 0;
  int bestDistance = INT_MAX;
  for (int i = 0; i < count; ++i) {
    const int dr = colors[i].red - r, dg = colors[i].green - g, db = colors[i].blue - b;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
      if (distance == 0) break;
    }
  }
  return static_cast<std::uint8_t>(best);
}

// A new context holds the stock white brush, black pen and stock palette, each counted as
// selected. The caller frees it with DeleteDC, or ReleaseDC for window contexts.
HDC newWindowContext(HWND hwnd) {
  auto* dc = new DeviceContext;
  dc->window = hwnd;
  reselect(dc->brush, GetStockBrush(WHITE_BRUSH));
  reselect(dc->pen, GetStockPen(BLACK_PEN));
  reselect(dc->palette, GetStockPalette());
  return dc;
}

std::array<PaletteEntry, 256> surfaceColors(HDC hdc) {
  std::array<PaletteEntry, 256> out{};
  // A memory context without a bitmap yields a table of value-initialised entries.
  if (hdc->memory) {
    if (hdc->bitmap)
      for (int i = 0; i < 256; ++i) {
        const RGBQUAD& q = hdc->bitmap->colors[i];
        // RGBQUAD stores blue first, so the fields are picked by name.
        out[i] = {q.rgbRed, q.rgbGreen, q.rgbBlue, 0};
      }
  } else {
    out = state().screen.palette;
  }
  return out;
}

// Describes where a context's drawing lands. Window surfaces use screen coordinates, with origin
// at the client area's top left; the user clip is given in context coordinates and is shifted by
// origin to match.
bool surfaceOf(HDC hdc, Surface* out) {
  if (!hdc) return false;
  Surface s;
  if (hdc->memory) {
    Bitmap* b = hdc->bitmap;
    if (!b || b->width <= 0 || b->height <= 0) return false;
    s.pixels = b->bits.data();
    s.stride = b->rowBytes;
    s.width = b->width;
    s.height = b->height;
    s.clip.setRect({0, 0, b->width, b->height});
  } else {
    // A destroyed window gives no surface, so drawing through its context does nothing.
    if (!IsWindow(hdc->window)) return false;
    Screen& screen = state().screen;
    s.pixels = screen.pixels.data();
    s.stride = screen.width;
    s.width = screen.width;
    s.height = screen.height;
    s.screen = true;
    s.origin = ClientToScreen(hdc->window, {0, 0});
    s.clip = GetVisibleRegion(hdc->window);
    // paintLimit is intersected before the offset because, like the visible region, it is in
    // client coordinates.
    if (hdc->paintLimit) s.clip.intersect(Region(*hdc->paintLimit));
    s.clip.offset(s.origin.x, s.origin.y);
    s.clip.intersect(Region(screen.bounds()));
  }
  if (hdc->clip) {
    Region user = *hdc->clip;
    user.offset(s.origin.x, s.origin.y);
    s.clip.intersect(user);
  }
  *out = std::move(s);
  return true;
}

// Area must be in surface coordinates. Only the clipped part is filled, and only its bounds are
// reported as changed.
void fillArea(Surface& s, const Region& area, std::uint8_t index) {
  Region r = area;
  r.intersect(s.clip);
  for (const Rect& box : r)
    for (int y = box.top; y < box.bottom; ++y)
      std::fill_n(s.pixels + static_cast<std::size_t>(y) * s.stride + box.left,
                  box.right - box.left, index);
  if (!r.isEmpty()) markChanged(s, r.bounds());
}

void markChanged(const Surface& s, const Rect& area) {
  // Only the screen records changes; memory surfaces need none.
  if (s.screen) state().screen.markChanged(area);
}

}  // namespace detail

// Stock objects are function statics, so their addresses stay fixed for the program's life.
// Unknown ids give null.
HBRUSH GetStockBrush(int id) {
  static Brush white{RGB(255, 255, 255), false, true, 0};
  static Brush black{RGB(0, 0, 0), false, true, 0};
  static Brush none{0, true, true, 0};
  switch (id) {
    case WHITE_BRUSH:
      return &white;
    case BLACK_BRUSH:
      return &black;
    case NULL_BRUSH:
      return &none;
    default:
      return nullptr;
  }
}

HPEN GetStockPen(int id) {
  static Pen white{1, RGB(255, 255, 255), false, true, 0};
  static Pen black{1, RGB(0, 0, 0), false, true, 0};
  static Pen none{1, 0, true, true, 0};
  switch (id) {
    case WHITE_PEN:
      return &white;
    case BLACK_PEN:
      return &black;
    case NULL_PEN:
      return &none;
    default:
      return nullptr;
  }
}

HPALETTE GetStockPalette() {
  static Palette palette{staticEntries(), true, 0};
  return &palette;
}

// With CS_OWNDC, the first call creates the context and each later call returns the same one.
// Other windows get a fresh context on every call.
HDC GetDC(HWND hwnd) {
  detail::WindowRecord* w = find(hwnd);
  if (!w) return nullptr;
  if (w->classStyle & CS_OWNDC) {
    if (!w->ownDC) {
      // The deleter clears own first, because DeleteDC refuses own contexts. Callers' ReleaseDC
      // and DeleteDC therefore leave it alive until the window record drops it.
      w->ownDC.reset(detail::newWindowContext(hwnd), [](DeviceContext* dc) {
        dc->own = false;
        DeleteDC(dc);
      });
      w->ownDC->own = true;
    }
    return w->ownDC.get();
  }
  return detail::newWindowContext(hwnd);
}

int ReleaseDC(HWND, HDC hdc) {
  // Memory contexts are not released here and return 0; they need DeleteDC.
  if (!hdc || hdc->memory) return 0;
  if (!hdc->own) DeleteDC(hdc);
  return 1;
}

HDC CreateCompatibleDC(HDC) {
  HDC dc = detail::newWindowContext(0);
  dc->memory = true;
  return dc;
}

bool DeleteDC(HDC hdc) {
  // Dropping each selection lowers the objects' counts, so they can be deleted after the context
  // is gone.
  if (!hdc || hdc->own) return false;
  reselect(hdc->brush, static_cast<Brush*>(nullptr));
  reselect(hdc->pen, static_cast<Pen*>(nullptr));
  reselect(hdc->palette, static_cast<Palette*>(nullptr));
  reselect(hdc->bitmap, static_cast<Bitmap*>(nullptr));
  detail::releaseFont(hdc);
  delete hdc;
  return true;
}

HWND WindowFromDC(HDC hdc) {
  return (hdc && !hdc->memory) ? hdc->window : 0;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  return new Brush{color, false, false, 0};
}

HPEN CreatePen(int style, int width, COLORREF color) {
  // A width below 1 becomes 1. Only PS_NULL gives a pen that draws nothing.
  return new Pen{std::max(1, width), color, style == PS_NULL, false, 0};
}

HBRUSH SelectObject(HDC hdc, HBRUSH brush) {
  // A null brush is refused rather than deselecting the current one.
  if (!hdc || !brush) return nullptr;
  HBRUSH old = hdc->brush;
  reselect(hdc->brush, brush);
  return old;
}

HPEN SelectObject(HDC hdc, HPEN pen) {
  if (!hdc || !pen) return nullptr;
  HPEN old = hdc->pen;
  reselect(hdc->pen, pen);
  return old;
}

HBITMAP SelectObject(HDC hdc, HBITMAP bitmap) {
  // A bitmap can be selected into one memory context at a time.
  if (!hdc || !hdc->memory || (bitmap && bitmap->selected && hdc->bitmap != bitmap)) return nullptr;
  HBITMAP old = hdc->bitmap;
  reselect(hdc->bitmap, bitmap);
  return old;
}

bool DeleteObject(HBRUSH brush) {
  if (!brush || brush->stock || brush->selected) return false;
  delete brush;
  return true;
}

bool DeleteObject(HPEN pen) {
  if (!pen || pen->stock || pen->selected) return false;
  delete pen;
  return true;
}

bool DeleteObject(HBITMAP bitmap) {
  // Bitmaps have no stock form, so only selection blocks deletion.
  if (!bitmap || bitmap->selected) return false;
  delete bitmap;
  return true;
}

bool DeleteObject(HPALETTE palette) {
  if (!palette || palette->stock || palette->selected) return false;
  delete palette;
  return true;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, std::uint8_t** bits) {
  if (bits) *bits = nullptr;
  if (!info) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  // The magnitude is taken in long long, so negating the most negative 32-bit height cannot
  // overflow.
  const long long height = h.biHeight < 0 ? -static_cast<long long>(h.biHeight) : h.biHeight;
  if (h.biBitCount != 8 || h.biCompression != 0 || h.biWidth <= 0 || height <= 0 ||
      h.biWidth > 32768 || height > 32768)
    return nullptr;
  auto* b = new Bitmap;
  b->width = h.biWidth;
  b->height = static_cast<int>(height);
  // Rows round up to four bytes: width 5 gives ((40+31)/32)*4 = 8.
  b->rowBytes = DibRowBytes(b->width, 8);
  b->bits.assign(static_cast<std::size_t>(b->rowBytes) * b->height, 0);
  // A biClrUsed of 0, or above 256, copies all 256 colours.
  const unsigned used = h.biClrUsed == 0 || h.biClrUsed > 256 ? 256 : h.biClrUsed;
  std::copy_n(info->bmiColors, used, b->colors.begin());
  if (bits) *bits = b->bits.data();
  return b;
}

unsigned SetDIBColorTable(HDC hdc, unsigned start, unsigned count, const RGBQUAD* colors) {
  if (!hdc || !hdc->bitmap || !colors || start >= 256) return 0;
  // Clamped to the table's end: start 250, count 10 copies 6.
  count = std::min(count, 256 - start);
  std::copy_n(colors, count, hdc->bitmap->colors.begin() + start);
  return count;
}

bool GdiFlush() {
  return true;  // drawing is never batched
}

HPALETTE CreatePalette(const std::vector<PaletteEntry>& entries) {
  // A palette holds 1 to 256 entries.
  if (entries.empty() || entries.size() > 256) return nullptr;
  return new Palette{entries, false, 0};
}

unsigned GetPaletteEntries(HPALETTE palette, unsigned start, unsigned count, PaletteEntry* out) {
  if (!palette || !out || start >= palette->entries.size()) return 0;
  count = std::min<unsigned>(count, static_cast<unsigned>(palette->entries.size()) - start);
  std::copy_n(palette->entries.begin() + start, count, out);
  return count;
}

unsigned SetPaletteEntries(HPALETTE palette, unsigned start, unsigned count,
                           const PaletteEntry* entries) {
  // Stock palettes are read-only.
  if (!palette || palette->stock || !entries || start >= palette->entries.size()) return 0;
  count = std::min<unsigned>(count, static_cast<unsigned>(palette->entries.size()) - start);
  std::copy_n(entries, count, palette->entries.begin() + start);
  return count;
}

// The background flag is ignored.
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, bool) {
  if (!hdc || !palette) return nullptr;
  HPALETTE old = hdc->palette;
  reselect(hdc->palette, palette);
  return old;
}

unsigned RealizePalette(HDC hdc) {
  // Only a live window context with a non-stock palette realises anything.
  if (!hdc || hdc->memory || !hdc->palette || hdc->palette->stock || !IsWindow(hdc->window))
    return 0;
  Screen& screen = detail::state().screen;
  const auto& entries = hdc->palette->entries;
  unsigned changed = 0;
  // Stops at kFirstStaticHigh or the palette's size, whichever is smaller. A 100-entry palette
  // sets only entries kStaticColorsLow to 99.
  const int last = std::min<int>(kFirstStaticHigh, static_cast<int>(entries.size()));
  for (int i = kStaticColorsLow; i < last; ++i) {
    PaletteEntry e = entries[i];
    // Flags are cleared before comparing, so a PC_RESERVED flag alone never counts as a change.
    e.flags = 0;
    if (!(screen.palette[i] == e)) {
      screen.palette[i] = e;
      ++changed;
    }
  }
  if (changed) screen.markAllChanged();  // every pixel of a changed entry shows another colour
  return changed;
}

bool UnrealizeObject(HPALETTE palette) {
  // Realising maps entries by place, so there is no mapping to forget.
  return palette != nullptr;
}

// The context is ignored; every context sees the same system palette.
unsigned GetSystemPaletteEntries(HDC, unsigned start, unsigned count, PaletteEntry* out) {
  if (!out || start >= 256) return 0;
  count = std::min(count, 256 - start);
  std::copy_n(detail::state().screen.palette.begin() + start, count, out);
  return count;
}

std::uint8_t ResolveColor(HDC hdc, COLORREF color) {
  if (!hdc) return 0;
  const Palette& palette = hdc->palette ? *hdc->palette : *GetStockPalette();
  // The top byte selects the kind: 0x01 is PALETTEINDEX, 0x02 is PALETTERGB, and anything else is
  // read as plain RGB.
  const unsigned kind = color >> 24;
  const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
  // A memory context matches against its bitmap's colour table. PALETTEINDEX uses the logical
  // entry's colour, preferring the same index when its colour matches.
  if (hdc->memory) {
    const auto colors = detail::surfaceColors(hdc);
    if (kind == 0x01) {
      const unsigned i = color & 0xFFFF;
      const PaletteEntry& e = palette.entries[i < palette.entries.size() ? i : 0];
      return detail::nearest(colors.data(), 256, e.red, e.green, e.blue, static_cast<int>(i));
    }
    return detail::nearest(colors.data(), 256, r, g, b, -1);
  }
  // A window context maps logical entries through the system palette. Plain RGB matches only the
  // twenty static colours.
  if (kind == 0x01) return toSystem(palette, color & 0xFFFF);
  if (kind == 0x02) {
    const int i = detail::nearest(palette.entries.data(), static_cast<int>(palette.entries.size()),
                                  r, g, b, -1);
    return toSystem(palette, static_cast<unsigned>(i));
  }
  return nearestStatic(r, g, b);
}

}  // namespace plat
