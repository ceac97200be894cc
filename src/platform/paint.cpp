/*
 * Brackets painting of a window. BeginPaint takes the update area, or the whole client area when
 * there is none, validates the window and opens a context limited to that area. EndPaint deletes
 * that context, and FillSolidRect fills through a temporary brush.
 */
#include "platform/paint.h"

#include "platform/gdi_internal.h"
#include "platform/messages.h"
#include "platform/state.h"

namespace plat {

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  if (!paint || !IsWindow(hwnd)) return nullptr;
  Rect update;
  if (!GetUpdateRect(hwnd, &update)) update = GetClientRect(hwnd);
  const bool erase = detail::find(hwnd)->updateErase;
  ValidateRect(hwnd, nullptr);
  paint->hdc = detail::newWindowContext(hwnd);
  paint->hdc->paintLimit = update;
  paint->rcPaint = update;
  paint->fErase = false;
  // fErase ends true only when erasing was requested and the erase handler returned zero.
  if (erase)
    paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) == 0;
  return paint->hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint) DeleteDC(paint->hdc);
}

bool FillSolidRect(HDC hdc, const Rect& rect, COLORREF color) {
  if (!hdc || color == CLR_INVALID) return false;
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(hdc, rect, brush);
  DeleteObject(brush);
  return true;
}

}  // namespace plat
