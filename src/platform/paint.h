#pragma once

// Painting a window's client area on the screen: device contexts clipped to what the window shows.

#include <cstdint>

#include "platform/geometry.h"
#include "platform/window.h"

namespace plat {

struct DeviceContext;
using HDC = DeviceContext*;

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
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  bool fErase = false;
  Rect rcPaint;
};

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
void EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);

// Fills a rectangle of the client area with a colour, resolved to the nearest system palette entry.
bool FillSolidRect(HDC hdc, const Rect& rect, COLORREF color);

}  // namespace plat
