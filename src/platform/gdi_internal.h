#pragma once

// The records behind the drawing handles and the surface a context draws on. Not for use outside
// src/platform/.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi.h"

namespace plat {

struct Brush {
  COLORREF color = 0;
  bool isNull = false;
  bool stock = false;
  int selected = 0;
};

struct Pen {
  int width = 1;
  COLORREF color = 0;
  bool isNull = false;
  bool stock = false;
  int selected = 0;
};

struct Bitmap {
  int width = 0;
  int height = 0;
  int rowBytes = 0;
  std::vector<std::uint8_t> bits;  // top row first
  std::array<RGBQUAD, 256> colors{};
  int selected = 0;
};

struct Palette {
  std::vector<PaletteEntry> entries;
  bool stock = false;
  int selected = 0;
};

struct DeviceContext {
  bool memory = false;
  bool own = false;  // the one context of a CS_OWNDC window, freed with the window
  HWND window = 0;
  HBITMAP bitmap = nullptr;
  HBRUSH brush = nullptr;
  HPEN pen = nullptr;
  HPALETTE palette = nullptr;
  struct Font* font = nullptr;     // null: the system font
  std::optional<Region> clip;      // context coordinates
  std::optional<Rect> paintLimit;  // a paint context draws only inside its update area
  Point position;
  COLORREF textColor = 0;
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
};

namespace detail {

// Where a context's pixels are: origin is the context's (0, 0) on the surface; clip is the whole of
// where it may draw, in surface coordinates, already inside the surface.
struct Surface {
  std::uint8_t* pixels = nullptr;
  int stride = 0;
  int width = 0;
  int height = 0;
  Point origin;
  Region clip;
  bool screen = false;
};

// False when the context draws nowhere (no bitmap, window gone).
bool surfaceOf(HDC hdc, Surface* out);
// The colour each pixel index of the context's surface stands for.
std::array<PaletteEntry, 256> surfaceColors(HDC hdc);
// The nearest of the colours to (r, g, b); preferred wins when it is an exact match.
std::uint8_t nearest(const PaletteEntry* colors, int count, int r, int g, int b, int preferred);
// Fills the area (surface coordinates) inside the surface's clip with one index.
void fillArea(Surface& s, const Region& area, std::uint8_t index);
// Notes a drawn area (surface coordinates) for the next presentation when the surface is the
// screen.
void markChanged(const Surface& s, const Rect& area);
HDC newWindowContext(HWND hwnd);
// Lets go of the context's font, before the context goes.
void releaseFont(HDC hdc);
// The file of the outline face fontconfig picks (platform/text.cpp).
std::string FaceFileFor(const std::string& family, bool bold, bool italic);

}  // namespace detail
}  // namespace plat
