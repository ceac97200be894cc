#pragma once

#include <cstdint>

#include "gfx/canvas.h"

// An off-screen 8-bit bitmap, row 0 at the top, with its own colour table.
class OMMemCanvas : public OMCanvas {
 public:
  static const char* const className;
  static constexpr int topDown = 1;

  // Only 8 bits per pixel are supported; other depths are made 8 bits deep.
  OMMemCanvas(int width, int height, int depth);
  ~OMMemCanvas() override;

  const char* isA() const override { return className; }
  int getHeight() const override { return height_; }
  int getWidth() const override { return width_; }
  int isTopDown() const { return topDown; }
  void getPalette(OMColor* colors) const override;
  // Entries 10 to 245 only: the static colours stay.
  void setPalette(const OMColor* const colors) override;
  void setBkgdColor(const OMColor& color) override;

  int rowBytes() const { return rowBytes_; }
  std::uint8_t* pixels() const { return pixels_; }
  // Blue, green, red for each of the 256 entries.
  const std::uint8_t* colorTable() const { return colorTable_; }

 protected:
  void beginDrawing() override;

 private:
  int height_;
  int width_;
  int rowBytes_;
  std::uint8_t* pixels_ = nullptr;
  plat::HBITMAP section_ = nullptr;
  plat::HBITMAP oldBitmap_ = nullptr;
  std::uint8_t* colorTable_;
};

// Row-by-row copy between two memory canvases of the same depth; the rectangles are already
// clipped to both. Different depths copy nothing.
void OMMemCanvasBltDIBToDIB(const OMMemCanvas* src, const OMRect& srcRect, const OMMemCanvas* dst,
                            const OMRect& dstRect);
void OMMemCanvasBltDIBToWnd(const OMCanvas* src, const OMRect& srcRect, OMCanvas* dst,
                            const OMRect& dstRect, long rop);
void OMMemCanvasBltWndToDIB(const OMCanvas* src, const OMRect& srcRect, OMCanvas* dst,
                            const OMRect& dstRect, long rop);
