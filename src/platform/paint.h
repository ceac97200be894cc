#pragma once

// Painting a window's client area: the context that the paint message draws with.

#include "platform/gdi.h"
#include "platform/geometry.h"
#include "platform/window.h"

namespace plat {

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  bool fErase = false;
  Rect rcPaint;
};

// The context draws only inside the area to repaint; the erase message comes first when asked for.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
void EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

// Fills a rectangle of the context with a colour, resolved to the nearest palette entry.
bool FillSolidRect(HDC hdc, const Rect& rect, COLORREF color);

}  // namespace plat
