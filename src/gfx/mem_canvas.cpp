/*
 * An off-screen canvas of 8-bit pixels, held in a DIB section selected into its own memory
 * context. colorTable_ keeps each entry as blue, green, red bytes and is the source for both
 * getPalette and the table loaded into the section. The constructor sets up the default palette,
 * creates the section and paints it in the background colour. The blit helpers either copy raw
 * rows between two memory canvases or let the platform copy between contexts.
 */
#include "gfx/mem_canvas.h"

#include <algorithm>
#include <cstring>
#include <memory>

const char* const OMMemCanvas::className = "OMMemCanvas";

namespace {

// Packs the three-byte entries into quads in the same blue, green, red order and installs all 256
// of them in the section selected into dc.
void loadTable(plat::HDC dc, const std::uint8_t* table) {
  plat::RGBQUAD quads[256];
  for (int i = 0; i < 256; ++i) quads[i] = {table[3 * i], table[3 * i + 1], table[3 * i + 2], 0};
  plat::SetDIBColorTable(dc, 0, 256, quads);
}

}  // namespace

// The depth argument is ignored. Negative sizes are clamped to 0, and the row length is computed
// from the clamped width.
OMMemCanvas::OMMemCanvas(int width, int height, int)
    : height_(std::max(0, height)),
      width_(std::max(0, width)),
      rowBytes_(plat::DibRowBytes(width_, 8)),
      colorTable_(new std::uint8_t[256 * 3]) {
  depth = 8;
  OMColor defaults[256];
  OMCanvasSetDefaultPalette(defaults);
  auto info = std::make_unique<plat::BITMAPINFO>();
  info->bmiHeader.biWidth = width_;
  info->bmiHeader.biHeight = -height_;  // row 0 at the top
  info->bmiHeader.biBitCount = 8;
  info->bmiHeader.biSizeImage = static_cast<std::uint32_t>(rowBytes_ * height_);
  info->bmiHeader.biClrUsed = 256;
  for (int i = 0; i < 256; ++i) {
    // Only the high byte of each component is kept: 0x8000 and 0x80FF both become 0x80.
    colorTable_[3 * i] = static_cast<std::uint8_t>(defaults[i].blue >> 8);
    colorTable_[3 * i + 1] = static_cast<std::uint8_t>(defaults[i].green >> 8);
    colorTable_[3 * i + 2] = static_cast<std::uint8_t>(defaults[i].red >> 8);
    info->bmiColors[i] = {colorTable_[3 * i], colorTable_[3 * i + 1], colorTable_[3 * i + 2], 0};
  }
  dc = plat::CreateCompatibleDC(nullptr);
  section_ = plat::CreateDIBSection(dc, info.get(), plat::DIB_RGB_COLORS, &pixels_);
  // If the section could not be created, nothing is selected and oldBitmap_ stays null.
  if (section_) oldBitmap_ = plat::SelectObject(dc, section_);
  // During construction this call resolves to OMMemCanvas's own version, so the new pixels start
  // out in the initial background colour.
  setBkgdColor(bkgdColor);
}

OMMemCanvas::~OMMemCanvas() {
  delete[] colorTable_;
  // The original bitmap goes back into the context before the section is deleted, so the section
  // is never deleted while it is selected; the context is deleted last.
  plat::SelectObject(dc, oldBitmap_);
  plat::DeleteObject(section_);
  plat::DeleteDC(dc);
}

void OMMemCanvas::beginDrawing() {
  // Finishes any queued platform drawing on the section, so that later direct access through
  // pixels() sees its results.
  plat::GdiFlush();
}

void OMMemCanvas::getPalette(OMColor* colors) const {
  for (int i = 0; i < 256; ++i) {
    // Multiplying by 256 undoes the conversion done by setPalette: 0x80 becomes 0x8000, which
    // setPalette turns back into 0x80. The index of each colour is left untouched.
    colors[i].red = static_cast<std::uint16_t>(colorTable_[3 * i + 2] * 256);
    colors[i].green = static_cast<std::uint16_t>(colorTable_[3 * i + 1] * 256);
    colors[i].blue = static_cast<std::uint16_t>(colorTable_[3 * i] * 256);
  }
}

void OMMemCanvas::setPalette(const OMColor* const colors) {
  for (int i = 10; i < 246; ++i) {
    colorTable_[3 * i] = static_cast<std::uint8_t>(colors[i].blue >> 8);
    colorTable_[3 * i + 1] = static_cast<std::uint8_t>(colors[i].green >> 8);
    colorTable_[3 * i + 2] = static_cast<std::uint8_t>(colors[i].red >> 8);
  }
  // Entries 0-9 and 246-255 keep their earlier values, but all 256 entries are loaded again.
  loadTable(dc, colorTable_);
}

void OMMemCanvas::setBkgdColor(const OMColor& color) {
  bkgdColor = color;
  // A colour of none is stored, but nothing is painted.
  if (color.isNone()) return;
  setupToDraw();
  // The clip is removed so that the fill covers the whole bitmap. It is selected again afterwards
  // only if this canvas is the active one.
  plat::SelectClipRgn(dc, nullptr);
  plat::HBRUSH brush = plat::CreateSolidBrush(OMCanvasMakeColorRef(this, color));
  plat::FillRect(dc, {0, 0, width_, height_}, brush);
  plat::DeleteObject(brush);
  if (activeCanvas == this) selectOwnClip();
  resetAfterDraw();
}

void OMMemCanvasBltDIBToDIB(const OMMemCanvas* src, const OMRect& srcRect, const OMMemCanvas* dst,
                            const OMRect& dstRect) {
  if (src->depth != dst->depth || !src->pixels() || !dst->pixels()) return;
  const int bytesPerPixel = src->depth / 8;
  const auto rowLength = static_cast<std::size_t>(srcRect.width() * bytesPerPixel);
  // Byte offset of the rectangle's corner: at 8 bits with rowBytes 12, the corner (4, 2) lies at
  // 2*12 + 4 = 28.
  const std::uint8_t* from = src->pixels() +
                             static_cast<std::size_t>(srcRect.top) * src->rowBytes() +
                             srcRect.left * bytesPerPixel;
  std::uint8_t* to = dst->pixels() + static_cast<std::size_t>(dstRect.top) * dst->rowBytes() +
                     dstRect.left * bytesPerPixel;
  // One canvas copied onto itself may overlap: memmove keeps each row right, and the row order
  // follows the direction of the move.
  const int rows = srcRect.height();
  // Example: rows 0-3 copied to rows 1-4. Going top-down would overwrite row 1 before it had been
  // read, so the copy starts at the last row.
  if (src == dst && dstRect.top > srcRect.top) {
    for (int row = rows - 1; row >= 0; --row)
      std::memmove(to + static_cast<std::size_t>(row) * dst->rowBytes(),
                   from + static_cast<std::size_t>(row) * src->rowBytes(), rowLength);
    return;
  }
  for (int row = 0; row < rows; ++row)
    std::memmove(to + static_cast<std::size_t>(row) * dst->rowBytes(),
                 from + static_cast<std::size_t>(row) * src->rowBytes(), rowLength);
}

void OMMemCanvasBltDIBToWnd(const OMCanvas* src, const OMRect& srcRect, OMCanvas* dst,
                            const OMRect& dstRect, long rop) {
  // Both rectangles are already clipped. The width and height come from dstRect, and srcRect gives
  // only the source origin.
  plat::BitBlt(dst->dc, dstRect.left, dstRect.top, dstRect.width(), dstRect.height(), src->dc,
               srcRect.left, srcRect.top, static_cast<plat::DWORD>(rop));
}

void OMMemCanvasBltWndToDIB(const OMCanvas* src, const OMRect& srcRect, OMCanvas* dst,
                            const OMRect& dstRect, long rop) {
  // The same context-to-context copy as the DIB-to-window case, with the roles of the two canvases
  // swapped.
  plat::BitBlt(dst->dc, dstRect.left, dstRect.top, dstRect.width(), dstRect.height(), src->dc,
               srcRect.left, srcRect.top, static_cast<plat::DWORD>(rop));
}
