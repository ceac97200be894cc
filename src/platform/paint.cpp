#include "platform/paint.h"

#include <algorithm>
#include <memory>

#include "platform/messages.h"
#include "platform/state.h"

namespace plat {

struct DeviceContext {
  HWND window = 0;
  Point origin;  // screen position of the client area's origin
  Rect clip;     // screen coordinates
};

namespace {

Rect intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) return {0, 0, 0, 0};
  return r;
}

// The visible part of a client area on the screen: inside every ancestor's client area.
Rect visibleClient(HWND hwnd) {
  Rect clip = detail::state().screen.bounds();
  for (HWND h = hwnd; h; h = GetParent(h)) {
    const Point origin = ClientToScreen(h, {0, 0});
    const Rect client = GetClientRect(h);
    clip = intersect(clip, {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
  }
  return clip;
}

HDC makeContext(HWND hwnd, const Rect* limit) {
  if (!IsWindow(hwnd)) return nullptr;
  auto* dc = new DeviceContext;
  dc->window = hwnd;
  dc->origin = ClientToScreen(hwnd, {0, 0});
  dc->clip = visibleClient(hwnd);
  if (limit) {
    const Rect area{limit->left + dc->origin.x, limit->top + dc->origin.y,
                    limit->right + dc->origin.x, limit->bottom + dc->origin.y};
    dc->clip = intersect(dc->clip, area);
  }
  return dc;
}

}  // namespace

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  if (!paint || !IsWindow(hwnd)) return nullptr;
  Rect update;
  if (!GetUpdateRect(hwnd, &update)) update = GetClientRect(hwnd);
  const bool erase = detail::find(hwnd)->updateErase;
  ValidateRect(hwnd, nullptr);
  paint->hdc = makeContext(hwnd, &update);
  paint->rcPaint = update;
  paint->fErase = false;
  if (erase)
    paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) == 0;
  return paint->hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint) delete paint->hdc;
}

HDC GetDC(HWND hwnd) {
  return makeContext(hwnd, nullptr);
}

int ReleaseDC(HWND, HDC hdc) {
  delete hdc;
  return 1;
}

bool FillSolidRect(HDC hdc, const Rect& rect, COLORREF color) {
  if (!hdc || color == CLR_INVALID) return false;
  Screen& screen = detail::state().screen;
  std::uint8_t index;
  if ((color >> 24) == 0x01) {
    index = static_cast<std::uint8_t>(color & 0xFF);
  } else {
    index = screen.nearestIndex(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  }
  const Rect area = intersect(hdc->clip, {rect.left + hdc->origin.x, rect.top + hdc->origin.y,
                                          rect.right + hdc->origin.x, rect.bottom + hdc->origin.y});
  if (area.right <= area.left) return true;
  for (int y = area.top; y < area.bottom; ++y)
    std::fill(screen.row(y) + area.left, screen.row(y) + area.right, index);
  screen.changed = true;
  return true;
}

}  // namespace plat
