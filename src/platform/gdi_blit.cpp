// Block transfers between surfaces and from device-independent bitmaps in memory.

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "platform/gdi.h"
#include "platform/gdi_internal.h"
#include "platform/state.h"

namespace plat {
namespace {

using detail::Surface;

// The destination index for each source index: the source colour matched on the destination,
// keeping the same index wherever the destination has the same colour there.
struct Translation {
  std::array<std::uint8_t, 256> map{};
  bool identity = true;
};

Translation translateTo(HDC dst, const PaletteEntry* sourceColors, int count) {
  Translation t;
  for (int i = 0; i < 256; ++i) t.map[i] = static_cast<std::uint8_t>(i);
  if (dst->memory) {
    const auto colors = detail::surfaceColors(dst);
    for (int i = 0; i < count; ++i) {
      const PaletteEntry& c = sourceColors[i];
      t.map[i] = detail::nearest(colors.data(), 256, c.red, c.green, c.blue, i);
    }
  } else {
    // On the screen, colours go through the palette selected into the window's context.
    const Palette& palette = dst->palette ? *dst->palette : *GetStockPalette();
    const auto paletteSize = static_cast<int>(palette.entries.size());
    for (int i = 0; i < count; ++i) {
      const PaletteEntry& c = sourceColors[i];
      const int logical =
          detail::nearest(palette.entries.data(), paletteSize, c.red, c.green, c.blue, i);
      t.map[i] = ResolveColor(dst, PALETTEINDEX(logical));
    }
  }
  for (int i = 0; i < count; ++i)
    if (t.map[i] != i) t.identity = false;
  return t;
}

std::uint8_t combine(DWORD rop, std::uint8_t s, std::uint8_t d) {
  switch (rop) {
    case SRCPAINT:
      return s | d;
    case SRCAND:
      return s & d;
    case SRCINVERT:
      return s ^ d;
    case DSTINVERT:
      return static_cast<std::uint8_t>(~d);
    default:
      return s;
  }
}

bool knownRop(DWORD rop) {
  return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT || rop == DSTINVERT;
}

// Copies rows of a source (top row first, rowStep bytes apart) onto the surface rectangle `to`,
// inside the surface clip. Source pixel (0, 0) lands on to's top-left.
void transfer(Surface& d, const Rect& to, const std::uint8_t* src, long rowStep,
              const Translation& t, DWORD rop) {
  Region area(to);
  area.intersect(d.clip);
  const bool plainCopy = rop == SRCCOPY && t.identity;
  for (const Rect& box : area) {
    const int w = box.right - box.left;
    for (int y = box.top; y < box.bottom; ++y) {
      const std::uint8_t* s = src + (y - to.top) * rowStep + (box.left - to.left);
      std::uint8_t* out = d.pixels + static_cast<std::size_t>(y) * d.stride + box.left;
      if (plainCopy) {
        std::memcpy(out, s, static_cast<std::size_t>(w));
      } else {
        for (int x = 0; x < w; ++x) out[x] = combine(rop, t.map[s[x]], out[x]);
      }
    }
  }
  if (!area.isEmpty()) detail::markChanged(d, area.bounds());
}

// Positions and sizes this far out reach no surface; they are refused before any arithmetic.
bool inRange(std::initializer_list<int> values) {
  constexpr int kFar = 1 << 28;
  for (int v : values)
    if (v < -kFar || v > kFar) return false;
  return true;
}

}  // namespace

bool BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop) {
  if (!dst || !knownRop(rop) || width <= 0 || height <= 0 ||
      !inRange({x, y, width, height, sx, sy}))
    return false;
  Surface d;
  if (!detail::surfaceOf(dst, &d)) return false;
  if (rop == DSTINVERT) {
    Region area(
        Rect{x + d.origin.x, y + d.origin.y, x + d.origin.x + width, y + d.origin.y + height});
    area.intersect(d.clip);
    for (const Rect& box : area)
      for (int row = box.top; row < box.bottom; ++row) {
        std::uint8_t* p = d.pixels + static_cast<std::size_t>(row) * d.stride;
        for (int col = box.left; col < box.right; ++col)
          p[col] = static_cast<std::uint8_t>(~p[col]);
      }
    if (!area.isEmpty()) detail::markChanged(d, area.bounds());
    return true;
  }
  Surface s;
  if (!src || !detail::surfaceOf(src, &s)) return false;
  // Only what lies on the source surface can be read; the destination moves with the cut.
  Rect from{sx + s.origin.x, sy + s.origin.y, sx + s.origin.x + width, sy + s.origin.y + height};
  const Rect cut{std::max(from.left, 0), std::max(from.top, 0), std::min(from.right, s.width),
                 std::min(from.bottom, s.height)};
  if (cut.isEmpty()) return true;
  const Rect to{x + d.origin.x + (cut.left - from.left), y + d.origin.y + (cut.top - from.top),
                x + d.origin.x + (cut.right - from.left), y + d.origin.y + (cut.bottom - from.top)};
  const auto colors = detail::surfaceColors(src);
  const Translation t = s.screen && d.screen ? Translation{} : translateTo(dst, colors.data(), 256);
  const std::uint8_t* first = s.pixels + static_cast<std::size_t>(cut.top) * s.stride + cut.left;
  if (s.pixels == d.pixels) {
    // Source and destination may overlap: read from a copy.
    std::vector<std::uint8_t> copy(static_cast<std::size_t>(cut.width()) * cut.height());
    for (int row = 0; row < cut.height(); ++row)
      std::memcpy(copy.data() + static_cast<std::size_t>(row) * cut.width(),
                  first + static_cast<std::size_t>(row) * s.stride, cut.width());
    transfer(d, to, copy.data(), cut.width(), t, rop);
  } else {
    transfer(d, to, first, s.stride, t, rop);
  }
  return true;
}

int StretchDIBits(HDC hdc, int x, int y, int width, int height, int sx, int sy, int sWidth,
                  int sHeight, const void* bits, const BITMAPINFO* info, UINT, DWORD rop) {
  if (!hdc || !bits || !info || !knownRop(rop) || width != sWidth || height != sHeight ||
      width <= 0 || height <= 0 || !inRange({x, y, width, height, sx, sy}))
    return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const int bpp = h.biBitCount;
  const bool topDown = h.biHeight < 0;
  const long long dibHeightLong = topDown ? -static_cast<long long>(h.biHeight) : h.biHeight;
  if ((bpp != 8 && bpp != 1) || h.biCompression != 0 || h.biWidth <= 0 || dibHeightLong <= 0 ||
      h.biWidth > 32768 || dibHeightLong > 32768)
    return 0;
  const int dibWidth = h.biWidth;
  const int dibHeight = static_cast<int>(dibHeightLong);
  Surface d;
  if (!detail::surfaceOf(hdc, &d)) return 0;
  // The source rectangle counts rows from the top for top-down bitmaps, from the bottom otherwise.
  const int top = topDown ? sy : dibHeight - sy - height;
  Rect from{sx, top, sx + width, top + height};
  const Rect cut{std::max(from.left, 0), std::max(from.top, 0), std::min(from.right, dibWidth),
                 std::min(from.bottom, dibHeight)};
  if (cut.isEmpty()) return 0;
  // Unpack the cut into top-down bytes, one per pixel.
  const int rowBytes = DibRowBytes(dibWidth, bpp);
  const auto* data = static_cast<const std::uint8_t*>(bits);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(cut.width()) * cut.height());
  for (int row = 0; row < cut.height(); ++row) {
    const int dibRow = cut.top + row;
    const std::uint8_t* line =
        data + static_cast<std::size_t>(topDown ? dibRow : dibHeight - 1 - dibRow) * rowBytes;
    for (int col = 0; col < cut.width(); ++col) {
      const int c = cut.left + col;
      pixels[static_cast<std::size_t>(row) * cut.width() + col] =
          bpp == 8 ? line[c] : static_cast<std::uint8_t>((line[c / 8] >> (7 - c % 8)) & 1);
    }
  }
  const int colorCount = bpp == 1 ? 2 : (h.biClrUsed == 0 || h.biClrUsed > 256 ? 256 : h.biClrUsed);
  std::array<PaletteEntry, 256> colors{};
  for (int i = 0; i < colorCount; ++i)
    colors[i] = {info->bmiColors[i].rgbRed, info->bmiColors[i].rgbGreen, info->bmiColors[i].rgbBlue,
                 0};
  Translation t = translateTo(hdc, colors.data(), colorCount);
  if (bpp == 1) {
    // In masks black and white mean all bits clear and all bits set (the static entries 0 and
    // 255), whichever other entries hold those colours too.
    for (int i = 0; i < 2; ++i) {
      if (colors[i] == PaletteEntry{0, 0, 0, 0}) t.map[i] = 0x00;
      if (colors[i] == PaletteEntry{255, 255, 255, 0}) t.map[i] = 0xFF;
      if (t.map[i] != i) t.identity = false;
    }
  }
  const Rect to{x + d.origin.x + (cut.left - from.left), y + d.origin.y + (cut.top - from.top),
                x + d.origin.x + (cut.right - from.left), y + d.origin.y + (cut.bottom - from.top)};
  transfer(d, to, pixels.data(), cut.width(), t, rop);
  return cut.height();
}

}  // namespace plat
