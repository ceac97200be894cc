// Fills, frames, rectangles, lines and clipping of device contexts.

#include <algorithm>
#include <cstdlib>

#include "platform/gdi.h"
#include "platform/gdi_internal.h"
#include "platform/state.h"

namespace plat {
namespace {

using detail::find;
using detail::Surface;

// Stacking list the window sits in: its parent's children, or the top-level list when the parent
// handle finds no record.
std::vector<HWND>& siblingsOf(const detail::WindowRecord& w) {
  if (detail::WindowRecord* parent = find(w.parent)) return parent->children;
  return detail::state().topLevels;
}

// Client area in screen coordinates, taking the client rectangle's right and bottom as its width
// and height.
Rect clientOnScreen(HWND hwnd) {
  const Point origin = ClientToScreen(hwnd, {0, 0});
  const Rect client = GetClientRect(hwnd);
  return {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
}

// Removes from the region every visible sibling stacked above the window.
void subtractSiblingsAbove(Region& region, const detail::WindowRecord& w) {
  // Siblings earlier in the list count as stacked above; the walk stops on reaching the window
  // itself.
  for (HWND sibling : siblingsOf(w)) {
    if (sibling == w.handle) break;
    if (IsWindowVisible(sibling)) region.subtract(Region(GetWindowRect(sibling)));
  }
}

void fillBrush(HDC hdc, const Region& area, HBRUSH brush) {
  // A missing or null brush draws nothing; the area is moved by the origin from context to surface
  // coordinates.
  if (!brush || brush->isNull) return;
  Surface s;
  if (!detail::surfaceOf(hdc, &s)) return;
  Region onSurface = area;
  onSurface.offset(s.origin.x, s.origin.y);
  detail::fillArea(s, onSurface, ResolveColor(hdc, brush->color));
}

void fillColor(HDC hdc, const Region& area, COLORREF color) {
  Brush brush{color, false, false, 0};
  fillBrush(hdc, area, &brush);
}

Rect ordered(int left, int top, int right, int bottom) {
  // Puts the corners in order, e.g. (10, 5, 2, 8) gives {2, 5, 10, 8}.
  return {std::min(left, right), std::min(top, bottom), std::max(left, right),
          std::max(top, bottom)};
}

}  // namespace

// The drawable part of the client area, in client coordinates; empty for a hidden or unknown
// window.
Region GetVisibleRegion(HWND hwnd) {
  const detail::WindowRecord* w = find(hwnd);
  if (!w || !IsWindowVisible(hwnd)) return {};
  Region visible(clientOnScreen(hwnd));
  // Top-level windows always hide each other; children only when they clip their siblings.
  for (const detail::WindowRecord* a = w; a; a = find(a->parent)) {
    // Each ancestor's client area limits what shows; the window itself is skipped because the
    // region starts as its client area.
    if (a != w) visible.intersect(Region(clientOnScreen(a->handle)));
    if (a->parent == 0 || (a->style & WS_CLIPSIBLINGS)) subtractSiblingsAbove(visible, *a);
  }
  if (w->style & WS_CLIPCHILDREN)
    for (HWND child : w->children)
      if (IsWindowVisible(child)) visible.subtract(Region(GetWindowRect(child)));
  visible.intersect(Region(detail::state().screen.bounds()));
  // Screen to client coordinates: with the client origin at screen (100, 50), screen point (120,
  // 60) becomes (20, 10).
  const Point origin = ClientToScreen(hwnd, {0, 0});
  visible.offset(-origin.x, -origin.y);
  return visible;
}

int SelectClipRgn(HDC hdc, const Region* region) {
  if (!hdc) return 0;
  // Copies the region into the context; a null region removes the clip. Returns 1 whenever the
  // context exists.
  if (region)
    hdc->clip = *region;
  else
    hdc->clip.reset();
  return 1;
}

bool FillRect(HDC hdc, const Rect& rect, HBRUSH brush) {
  // True whenever context and brush exist, even if nothing gets drawn.
  if (!hdc || !brush) return false;
  fillBrush(hdc, Region(rect), brush);
  return true;
}

bool FillRgn(HDC hdc, const Region& region, HBRUSH brush) {
  if (!hdc || !brush) return false;
  fillBrush(hdc, region, brush);
  return true;
}

bool FrameRgn(HDC hdc, const Region& region, HBRUSH brush, int width, int height) {
  if (!hdc || !brush || width < 1 || height < 1) return false;
  // What stays inside when the region is moved by the frame's size in each direction is its
  // interior; the rest is the frame.
  Region interior = region;
  // For region {0, 0, 10, 10} with width 2 and height 1 the interior is {2, 1, 8, 9}: sides two
  // pixels wide, top and bottom one.
  const int shifts[4][2] = {{width, 0}, {-width, 0}, {0, height}, {0, -height}};
  for (const auto& d : shifts) {
    Region moved = region;
    moved.offset(d[0], d[1]);
    interior.intersect(moved);
  }
  Region frame = region;
  frame.subtract(interior);
  fillBrush(hdc, frame, brush);
  return true;
}

bool Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  if (!hdc) return false;
  const Rect r = ordered(left, top, right, bottom);
  const Pen* pen = hdc->pen;
  if (!pen || pen->isNull) {
    // Without an outline the fill stops one pixel short on the right and at the bottom.
    fillBrush(hdc, Region(Rect{r.left, r.top, r.right - 1, r.bottom - 1}), hdc->brush);
    return true;
  }
  // The brush fills r shrunk by the pen width on each side and the pen colour fills the ring
  // between; width 1 on {0, 0, 10, 10} gives inner {1, 1, 9, 9}.
  const int w = pen->width;
  const Rect inner{r.left + w, r.top + w, r.right - w, r.bottom - w};
  fillBrush(hdc, Region(inner), hdc->brush);
  Region outline(r);
  outline.subtract(Region(inner));
  fillColor(hdc, outline, pen->color);
  return true;
}

bool MoveToEx(HDC hdc, int x, int y, Point* previous) {
  if (!hdc) return false;
  if (previous) *previous = hdc->position;
  hdc->position = {x, y};
  return true;
}

bool LineTo(HDC hdc, int x, int y) {
  if (!hdc) return false;
  const Point from = hdc->position;
  // The position moves to the end point even when nothing is drawn below.
  hdc->position = {x, y};
  const Pen* pen = hdc->pen;
  if (!pen || pen->isNull) return true;
  // Far-away end points would only make the walk long; no surface reaches that far.
  constexpr int kFar = 1 << 24;
  for (int v : {from.x, from.y, x, y})
    if (v < -kFar || v > kFar) return true;
  Surface s;
  if (!detail::surfaceOf(hdc, &s)) return true;
  const std::uint8_t index = ResolveColor(hdc, pen->color);
  const int w = pen->width;
  const Rect box = s.clip.bounds();
  // Bresenham, the end point left out; a wider pen stamps a square centred on each point.
  int px = from.x, py = from.y;
  const int dx = std::abs(x - px), dy = -std::abs(y - py);
  const int stepX = px < x ? 1 : -1, stepY = py < y ? 1 : -1;
  int error = dx + dy;
  bool drew = false;
  // From (0, 0) to (3, 1) (dx 3, dy -1, error 2) it plots (0, 0), (1, 0), (2, 1); equal end points
  // plot nothing.
  while (px != x || py != y) {
    // The square starts w / 2 up and left: width 3 covers one pixel each side of the point, width
    // 2 only the one before.
    const int sx0 = px + s.origin.x - w / 2, sy0 = py + s.origin.y - w / 2;
    for (int yy = std::max(sy0, box.top); yy < std::min(sy0 + w, box.bottom); ++yy)
      for (int xx = std::max(sx0, box.left); xx < std::min(sx0 + w, box.right); ++xx)
        if (s.clip.contains({xx, yy})) {
          s.pixels[static_cast<std::size_t>(yy) * s.stride + xx] = index;
          drew = true;
        }
    const int e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      px += stepX;
    }
    if (e2 <= dx) {
      error += dx;
      py += stepY;
    }
  }
  if (drew) detail::markChanged(s, box);
  return true;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  // Each setter returns the previous value, or CLR_INVALID (0 for the mode) when there is no
  // context.
  if (!hdc) return CLR_INVALID;
  const COLORREF old = hdc->textColor;
  hdc->textColor = color;
  return old;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  if (!hdc) return CLR_INVALID;
  const COLORREF old = hdc->bkColor;
  hdc->bkColor = color;
  return old;
}

int SetBkMode(HDC hdc, int mode) {
  if (!hdc) return 0;
  const int old = hdc->bkMode;
  hdc->bkMode = mode;
  return old;
}

}  // namespace plat
