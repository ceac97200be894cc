/*
 * Draws into one window through a device context taken when the canvas is built and released when
 * it is destroyed, using a logical palette the canvas owns. beginDrawing selects the palette into
 * the context and endDrawing puts the previous one back, while activatePalette realises it without
 * leaving it selected. setPalette rewrites every entry, keeps the static slots at the default
 * colours, and realises the result. setBkgdColor repaints the whole window and then restores the
 * clip, but only for the canvas marked active.
 */
#include "gfx/wnd_canvas.h"

#include <vector>

#include "app/cursor.h"
#include "app/sys.h"
#include "app/window.h"
#include "platform/system.h"

const char* const OMWndCanvas::className = "OMWndCanvas";

namespace {

// Keeps the high byte of each 16-bit channel: 65535 becomes 255 and 511 becomes 1.
plat::PaletteEntry entryOf(const OMColor& c, std::uint8_t flags) {
  return {static_cast<std::uint8_t>(c.red >> 8), static_cast<std::uint8_t>(c.green >> 8),
          static_cast<std::uint8_t>(c.blue >> 8), flags};
}

bool isStatic(int i) {
  return i < plat::kStaticColorsLow || i >= plat::kFirstStaticHigh;
}

// colors is read at every non-static index, so it must span all 256 entries.
std::vector<plat::PaletteEntry> paletteEntries(const OMColor* colors) {
  OMColor defaults[256];
  OMCanvasSetDefaultPalette(defaults);
  std::vector<plat::PaletteEntry> entries(256);
  for (int i = 0; i < 256; ++i)
    entries[i] = isStatic(i) ? entryOf(defaults[i], 0) : entryOf(colors[i], plat::PC_RESERVED);
  return entries;
}

}  // namespace

OMWndCanvas::OMWndCanvas(OMWindow* window) : window_(window) {
  OMColor defaults[256];
  OMCanvasSetDefaultPalette(defaults);
  // Passing the defaults as colors makes every entry start at the default palette.
  palette = plat::CreatePalette(paletteEntries(defaults));
  dc = plat::GetDC(window_->handle());
  depth = OMSysNumColors();
}

OMWndCanvas::~OMWndCanvas() {
  // The window's context outlives the canvas: it must not keep the palette selected.
  if (activeCanvas == this) activeCanvas = nullptr;
  // Without its platform window (the frame went first) the context is already gone.
  if (plat::IsWindow(window_->handle())) {
    endDrawing();
    plat::ReleaseDC(window_->handle(), dc);
  }
  plat::DeleteObject(palette);
}

int OMWndCanvas::getHeight() const {
  return plat::GetClientRect(window_->handle()).bottom;
}

int OMWndCanvas::getWidth() const {
  return plat::GetClientRect(window_->handle()).right;
}

void OMWndCanvas::beginDrawing() {
  oldPalette_ = plat::SelectPalette(dc, palette, false);
  if (window_->isMinimized()) {
    // A minimized window gets an empty clip, so drawing changes nothing.
    const plat::Region nothing;
    plat::SelectClipRgn(dc, &nothing);
  }
}

void OMWndCanvas::endDrawing() {
  if (oldPalette_) plat::SelectPalette(dc, oldPalette_, false);
  // Clearing it makes a second endDrawing, such as the destructor's, do nothing.
  oldPalette_ = nullptr;
}

void OMWndCanvas::activatePalette() {
  // Selecting, realising and reselecting the old palette maps this palette without leaving it in
  // the context.
  plat::HPALETTE old = plat::SelectPalette(dc, palette, false);
  plat::RealizePalette(dc);
  plat::SelectPalette(dc, old, false);
}

void OMWndCanvas::deactivatePalette() {
  plat::UnrealizeObject(palette);
}

void OMWndCanvas::setPalette(const OMColor* const colors) {
  const std::vector<plat::PaletteEntry> entries = paletteEntries(colors);
  plat::SetPaletteEntries(palette, 0, 256, entries.data());
  activatePalette();
}

void OMWndCanvas::getPalette(OMColor* colors) const {
  plat::PaletteEntry entries[256];
  plat::GetPaletteEntries(palette, 0, 256, entries);
  for (int i = 0; i < 256; ++i) {
    // Multiplying by 256 does not exactly undo entryOf: 65535 comes back as 65280.
    colors[i].red = static_cast<std::uint16_t>(entries[i].red * 256);
    colors[i].green = static_cast<std::uint16_t>(entries[i].green * 256);
    colors[i].blue = static_cast<std::uint16_t>(entries[i].blue * 256);
  }
}

void OMWndCanvas::setBkgdColor(const OMColor& color) {
  bkgdColor = color;
  if (color.isNone()) return;
  // The clip is dropped, and the whole window is invalidated and painted at once, before the clip
  // is set up again below.
  plat::SelectClipRgn(dc, nullptr);
  plat::InvalidateRect(window_->handle(), nullptr, true);
  plat::UpdateWindow(window_->handle());
  // The clip belongs in the context only inside this canvas's own bracket.
  if (activeCanvas != this) return;
  if (window_->isMinimized()) {
    const plat::Region nothing;
    plat::SelectClipRgn(dc, &nothing);
  } else {
    selectOwnClip();
  }
}

void OMWndCanvas::setCursor(OMCursor* cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  // A null cursor shows the system arrow.
  plat::SetCursor(cursor ? cursor->handle() : plat::LoadCursor(plat::IDC_ARROW));
}
