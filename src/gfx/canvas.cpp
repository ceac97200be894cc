/*
 * Implements the drawing core shared by canvases: conversion of colours to platform colour
 * references, the default palette, one active-canvas lock with a nesting count, and copying,
 * filling and line drawing through platform calls. Every drawing method brackets its work with
 * setupToDraw and resetAfterDraw. Only the outermost call selects the canvas's clip and begins
 * drawing, and only the matching last reset releases them. blt cuts source and destination
 * rectangles together: against the source's size, against the visible frame and screen for window
 * sources, and against the destination. It then chooses a memory, mixed or plain platform copy.
 */
#include "gfx/canvas.h"

#include "app/sys.h"
#include "gfx/mem_canvas.h"
#include "gfx/platform_font.h"
#include "gfx/wnd_canvas.h"
#include "platform/screen.h"

// While another canvas holds this, setupToDraw leaves the asking canvas unprepared and its
// resetAfterDraw does nothing.
OMCanvas* OMCanvas::activeCanvas = nullptr;

namespace {

std::uint16_t high(std::uint8_t component) {
  // A byte moves to the 16-bit component scale: 200 becomes 0xC800.
  return static_cast<std::uint16_t>(component << 8);
}

}  // namespace

plat::COLORREF OMCanvasMakeColorRef(const OMCanvas* canvas, OMColor color) {
  if (color.index == OMColor::kRGB)
    return plat::PALETTERGB(color.red >> 8, color.green >> 8, color.blue >> 8);
  // Any other index outside 0 to 255 gives CLR_INVALID.
  if (color.index < 0 || color.index > 255) return plat::CLR_INVALID;
  if (canvas && canvas->isA() == OMMemCanvas::className) {
    // A memory canvas's pixels mean its colour table's entries, whatever palette is selected.
    const std::uint8_t* entry =
        static_cast<const OMMemCanvas*>(canvas)->colorTable() + 3 * color.index;
    return plat::PALETTERGB(entry[2], entry[1], entry[0]);
  }
  // On a window canvas deeper than 8 bits, the index is turned into RGB through the canvas's
  // palette rather than passed as an index.
  if (canvas && canvas->isA() == OMWndCanvas::className && canvas->depth > 8) {
    plat::PaletteEntry e;
    plat::GetPaletteEntries(canvas->palette, static_cast<unsigned>(color.index), 1, &e);
    return plat::PALETTERGB(e.red, e.green, e.blue);
  }
  return plat::PALETTEINDEX(color.index);
}

void OMCanvasSetDefaultPalette(OMColor* colors) {
  static constexpr std::uint8_t kFixed[20][3] = {
      {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
      {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {164, 200, 240},
      {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
      {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
  // All 256 entries start black; only the twenty static ones are filled below.
  for (int i = 0; i < 256; ++i) colors[i] = OMColor(0, 0, 0, 0);
  plat::PaletteEntry system[256];
  // When OMSysNumColors() reports 8, the static colours are read from the system palette;
  // otherwise the fixed table supplies them.
  const bool eightBit = OMSysNumColors() == 8;
  if (eightBit) plat::GetSystemPaletteEntries(nullptr, 0, 256, system);
  for (int k = 0; k < 20; ++k) {
    // k 0 to 9 map to entries 0 to 9, k 10 to 19 to the entries from kFirstStaticHigh on.
    const int i = k < 10 ? k : plat::kFirstStaticHigh + (k - 10);
    if (eightBit)
      colors[i] = OMColor(high(system[i].red), high(system[i].green), high(system[i].blue));
    else
      colors[i] = OMColor(high(kFixed[k][0]), high(kFixed[k][1]), high(kFixed[k][2]));
  }
}

OMCanvas::OMCanvas() : ownSysFont_(new OMSysFont) {
  // The canvas owns this font. font may later point elsewhere, but only ownSysFont_ is deleted.
  font = ownSysFont_;
}

OMCanvas::~OMCanvas() {
  delete ownSysFont_;
  // The lock is released, so a destroyed canvas cannot keep others from being set up.
  if (activeCanvas == this) activeCanvas = nullptr;
}

void OMCanvas::selectOwnClip() {
  // An empty clip selects no region, leaving the whole canvas drawable.
  plat::SelectClipRgn(dc, clip.isEmpty() ? nullptr : &clip.platform());
}

void OMCanvas::setupToDraw() {
  if (activeCanvas && activeCanvas != this) return;
  // Nested calls only add to the count; the clip and beginDrawing happen once.
  if (drawNesting == 0) {
    activeCanvas = this;
    selectOwnClip();
    beginDrawing();
  }
  ++drawNesting;
}

void OMCanvas::resetAfterDraw() {
  if (activeCanvas != this) return;
  // Returns until the count reaches zero; setting it to 0 also corrects a count that went below.
  if (--drawNesting > 0) return;
  drawNesting = 0;
  activeCanvas = nullptr;
  plat::SelectClipRgn(dc, nullptr);
  endDrawing();
}

namespace {

// Cuts src to bounds and moves dst's top-left by as much as src's moved, at the cut size.
void clipPair(OMRect& src, OMRect& dst, const OMRect& bounds) {
  // Example: src (-5,0,10,10), bounds (0,0,100,100), dst (20,20,35,30): the cut is (0,0,10,10) and
  // dst becomes (25,20,35,30).
  const OMRect cut = src * bounds;
  // No overlap empties both, which later ends the copy at the zero check.
  if (cut == OMRect::zero) {
    src = dst = OMRect::zero;
    return;
  }
  const int left = dst.left + (cut.left - src.left);
  const int top = dst.top + (cut.top - src.top);
  dst = OMRect(left, top, left + cut.width(), top + cut.height());
  src = cut;
}

bool isMemory(const OMCanvas* c) {
  return c->isA() == OMMemCanvas::className;
}

}  // namespace

void OMCanvas::blt(OMCanvas* source, int sx, int sy, int width, int height, int dx, int dy,
                   long rop, const OMRegion* clipArg) {
  setupToDraw();
  // The same depth rule as bitmaps: copies go only to canvases deeper than 8 bits, or between two
  // 8-bit ones.
  if (!source || !(depth > 8 || (depth == 8 && source->depth == 8)) || width <= 0 || height <= 0) {
    resetAfterDraw();
    return;
  }
  OMRect srcRect(sx, sy, sx + width, sy + height);
  OMRect dstRect(dx, dy, dx + width, dy + height);
  clipPair(srcRect, dstRect, OMRect(0, 0, source->getWidth(), source->getHeight()));
  if (!isMemory(source)) {
    // Only pixels that are on the screen can be read from a window.
    const auto* wnd = static_cast<const OMWndCanvas*>(source);
    const plat::HWND hwnd = plat::WindowFromDC(wnd->dc);
    const plat::Point origin = plat::ClientToScreen(hwnd, {0, 0});
    const plat::HWND frameWnd = plat::GetParent(hwnd);
    const plat::Point frameOrigin = plat::ClientToScreen(frameWnd, {0, 0});
    const plat::Rect frameClient = plat::GetClientRect(frameWnd);
    // The parent's client area, in this window's client coordinates; the screen follows with the
    // same offset.
    const OMRect frameArea(frameOrigin.x - origin.x, frameOrigin.y - origin.y,
                           frameOrigin.x - origin.x + frameClient.right,
                           frameOrigin.y - origin.y + frameClient.bottom);
    clipPair(srcRect, dstRect, frameArea);
    const OMRect screen = OMSysScrnRect();
    clipPair(srcRect, dstRect,
             OMRect(-origin.x, -origin.y, screen.right - origin.x, screen.bottom - origin.y));
  }
  // The destination is cut last with the roles swapped, so the source follows the destination's
  // cut.
  clipPair(dstRect, srcRect, OMRect(0, 0, getWidth(), getHeight()));
  if (dstRect == OMRect::zero) {
    resetAfterDraw();
    return;
  }
  if (clipArg) {
    // The argument is intersected with the canvas's own clip when it has one.
    const OMRegion use = clip.isEmpty() ? *clipArg : *clipArg * clip;
    plat::SelectClipRgn(dc, &use.platform());
  }
  const auto r = static_cast<plat::DWORD>(rop);
  if (isMemory(source) && isMemory(this)) {
    // The direct DIB copy is used only with no clip at all; with one, BitBlt honours the selected
    // region.
    if (!clipArg && clip.isEmpty())
      OMMemCanvasBltDIBToDIB(static_cast<OMMemCanvas*>(source), srcRect,
                             static_cast<OMMemCanvas*>(this), dstRect);
    else
      plat::BitBlt(dc, dstRect.left, dstRect.top, dstRect.width(), dstRect.height(), source->dc,
                   srcRect.left, srcRect.top, r);
  } else if (isMemory(source)) {
    OMMemCanvasBltDIBToWnd(source, srcRect, this, dstRect, rop);
  } else if (isMemory(this)) {
    OMMemCanvasBltWndToDIB(source, srcRect, this, dstRect, rop);
  } else {
    plat::BitBlt(dc, dstRect.left, dstRect.top, dstRect.width(), dstRect.height(), source->dc,
                 srcRect.left, srcRect.top, r);
  }
  // The clip argument holds for this copy only: the canvas's own clip comes back (or none, when
  // another canvas is drawing).
  if (clipArg) {
    if (activeCanvas == this)
      selectOwnClip();
    else
      plat::SelectClipRgn(dc, nullptr);
  }
  resetAfterDraw();
}

void OMCanvas::draw(const OMRect& rect) {
  setupToDraw();
  // Without a frame, a one-pixel pen in the fill colour outlines the shape, so its edge matches
  // the fill.
  plat::HBRUSH brush = fill ? plat::CreateSolidBrush(OMCanvasMakeColorRef(this, fillColor))
                            : plat::GetStockBrush(plat::NULL_BRUSH);
  plat::HPEN pen =
      frame  ? plat::CreatePen(plat::PS_SOLID, penSize, OMCanvasMakeColorRef(this, frameColor))
      : fill ? plat::CreatePen(plat::PS_SOLID, 1, OMCanvasMakeColorRef(this, fillColor))
             : plat::GetStockPen(plat::NULL_PEN);
  plat::HBRUSH oldBrush = plat::SelectObject(dc, brush);
  plat::HPEN oldPen = plat::SelectObject(dc, pen);
  plat::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  plat::SelectObject(dc, oldBrush);
  plat::SelectObject(dc, oldPen);
  // Both are deselected before deletion; deleting a stock object has no effect.
  plat::DeleteObject(brush);
  plat::DeleteObject(pen);
  resetAfterDraw();
}

void OMCanvas::draw(const OMRegion& region) {
  setupToDraw();
  if (fill) {
    plat::HBRUSH brush = plat::CreateSolidBrush(OMCanvasMakeColorRef(this, fillColor));
    plat::FillRgn(dc, region.platform(), brush);
    plat::DeleteObject(brush);
  }
  if (frame) {
    plat::HBRUSH brush = plat::CreateSolidBrush(OMCanvasMakeColorRef(this, frameColor));
    // The frame lies inside the region's edge, penSize wide and high.
    plat::FrameRgn(dc, region.platform(), brush, penSize, penSize);
    plat::DeleteObject(brush);
  }
  resetAfterDraw();
}

void OMCanvas::draw(int x1, int y1, int x2, int y2) {
  setupToDraw();
  plat::HPEN pen = plat::CreatePen(plat::PS_SOLID, penSize, OMCanvasMakeColorRef(this, frameColor));
  plat::HPEN oldPen = plat::SelectObject(dc, pen);
  plat::MoveToEx(dc, x1, y1, nullptr);
  // LineTo leaves out the pixel at its end point.
  plat::LineTo(dc, x2, y2);
  plat::LineTo(dc, x2 + 1, y2);  // the end point too
  plat::SelectObject(dc, oldPen);
  plat::DeleteObject(pen);
  resetAfterDraw();
}
