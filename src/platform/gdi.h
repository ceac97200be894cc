#pragma once

// Drawing: device contexts for windows (the screen's frame buffer, clipped to what a window shows)
// and for memory bitmaps; brushes, pens, bitmaps, logical palettes and clip regions selected into
// them; block transfers, fills, frames, rectangles and lines. Every surface holds 8-bit palette
// indexes; colour references are resolved to the nearest entry of the target.

#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "platform/region.h"
#include "platform/screen.h"
#include "platform/window.h"

namespace plat {

struct DeviceContext;
struct Brush;
struct Pen;
struct Bitmap;
struct Palette;
using HDC = DeviceContext*;
using HBRUSH = Brush*;
using HPEN = Pen*;
using HBITMAP = Bitmap*;
using HPALETTE = Palette*;

using COLORREF = std::uint32_t;
constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr COLORREF PALETTEINDEX(int index) {
  return 0x01000000u | static_cast<COLORREF>(index & 0xFFFF);
}
constexpr COLORREF PALETTERGB(int r, int g, int b) {
  return 0x02000000u | RGB(r, g, b);
}
constexpr int GetRValue(COLORREF c) {
  return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c) {
  return static_cast<int>((c >> 16) & 0xFF);
}
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

// Raster operations: the result from the source (S) and the destination (D) pixel indexes.
using DWORD = std::uint32_t;
constexpr DWORD SRCCOPY = 0x00CC0020;    // S
constexpr DWORD SRCPAINT = 0x00EE0086;   // S | D
constexpr DWORD SRCAND = 0x008800C6;     // S & D
constexpr DWORD SRCINVERT = 0x00660046;  // S ^ D
constexpr DWORD DSTINVERT = 0x00550009;  // ~D

// Palette entry flags.
constexpr std::uint8_t PC_RESERVED = 0x01;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int DEFAULT_PALETTE = 15;
HBRUSH GetStockBrush(int id);
HPEN GetStockPen(int id);
HPALETTE GetStockPalette();

constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;

// Background modes for text.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Device-independent bitmaps: a 40-byte header, a colour table and the pixels, rows padded to four
// bytes. A positive height stores the bottom row first, a negative one the top row first.
struct RGBQUAD {
  std::uint8_t rgbBlue = 0, rgbGreen = 0, rgbRed = 0, rgbReserved = 0;
  bool operator==(const RGBQUAD&) const = default;
};
struct BITMAPINFOHEADER {
  std::uint32_t biSize = 40;
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0;
  std::uint16_t biPlanes = 1;
  std::uint16_t biBitCount = 8;
  std::uint32_t biCompression = 0;
  std::uint32_t biSizeImage = 0;
  std::int32_t biXPelsPerMeter = 0;
  std::int32_t biYPelsPerMeter = 0;
  std::uint32_t biClrUsed = 0;
  std::uint32_t biClrImportant = 0;
};
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[256];
};
constexpr UINT DIB_RGB_COLORS = 0;
constexpr int DibRowBytes(int width, int bitsPerPixel) {
  return ((width * bitsPerPixel + 31) / 32) * 4;
}

// Device contexts.
HDC GetDC(HWND hwnd);  // a class with CS_OWNDC gives every window one context for its whole life
int ReleaseDC(HWND hwnd, HDC hdc);
HDC CreateCompatibleDC(HDC hdc);  // a memory context; draws nowhere until a bitmap is selected
bool DeleteDC(HDC hdc);
HWND WindowFromDC(HDC hdc);

// Objects. Selecting returns the object selected before; a selected object cannot be deleted, and
// stock objects are never deleted.
HBRUSH CreateSolidBrush(COLORREF color);
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH SelectObject(HDC hdc, HBRUSH brush);
HPEN SelectObject(HDC hdc, HPEN pen);
HBITMAP SelectObject(HDC hdc, HBITMAP bitmap);
bool DeleteObject(HBRUSH brush);
bool DeleteObject(HPEN pen);
bool DeleteObject(HBITMAP bitmap);
bool DeleteObject(HPALETTE palette);

// An 8-bit bitmap section whose pixels the caller reaches directly (*bits), rows top first when
// the header's height is negative. Other depths are not supported: null.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, std::uint8_t** bits);
unsigned SetDIBColorTable(HDC hdc, unsigned start, unsigned count, const RGBQUAD* colors);
bool GdiFlush();

// Logical palettes.
HPALETTE CreatePalette(const std::vector<PaletteEntry>& entries);
unsigned GetPaletteEntries(HPALETTE palette, unsigned start, unsigned count, PaletteEntry* out);
unsigned SetPaletteEntries(HPALETTE palette, unsigned start, unsigned count,
                           const PaletteEntry* entries);
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, bool forceBackground);
// Into a window context: the palette's entries 10 to 245 become the system palette's entries 10 to
// 245 (the 20 static colours stay), so the screen shows the window's pixels through it. Returns the
// number of system entries that changed.
unsigned RealizePalette(HDC hdc);
bool UnrealizeObject(HPALETTE palette);
unsigned GetSystemPaletteEntries(HDC hdc, unsigned start, unsigned count, PaletteEntry* out);

// Clipping: a copy of the region (in the context's coordinates) limits all drawing; null removes
// it. Drawing is always limited to the surface and, for windows, to what the window shows.
int SelectClipRgn(HDC hdc, const Region* region);
// The part of a window's client area that no window above it covers, in client coordinates.
Region GetVisibleRegion(HWND hwnd);

// Drawing. Rectangles are left/top inside, right/bottom outside; empty or inverted ones draw
// nothing.
bool FillRect(HDC hdc, const Rect& rect, HBRUSH brush);
bool FillRgn(HDC hdc, const Region& region, HBRUSH brush);
// The region's inner edge: pixels of the region within width columns or height rows of its outside.
bool FrameRgn(HDC hdc, const Region& region, HBRUSH brush, int width, int height);
// Outline with the selected pen (inside the rectangle), inside filled with the selected brush.
bool Rectangle(HDC hdc, int left, int top, int right, int bottom);
bool MoveToEx(HDC hdc, int x, int y, Point* previous);
// A line in the selected pen from the current position up to, but not including, (x, y).
bool LineTo(HDC hdc, int x, int y);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF SetBkColor(HDC hdc, COLORREF color);
int SetBkMode(HDC hdc, int mode);

bool BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop);
// Copies a device-independent bitmap held in memory; only the same size in source and destination
// is supported (anything else draws nothing and returns 0). Returns the number of rows drawn.
int StretchDIBits(HDC hdc, int x, int y, int width, int height, int sx, int sy, int sWidth,
                  int sHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);

// The palette index a colour reference draws as on this context's surface.
std::uint8_t ResolveColor(HDC hdc, COLORREF color);

}  // namespace plat
