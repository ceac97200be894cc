#pragma once

#include <cstdint>
#include <vector>

#include "gfx/color.h"
#include "platform/gdi.h"

class OMIStream;
class OMResFile;

// A device-independent bitmap held in memory: header, colour table and pixels.
class OMBitmap {
 public:
  OMBitmap(short id, OMResFile* file);  // the "BITMAP" resource of that number
  explicit OMBitmap(OMIStream* stream);
  OMBitmap(const OMBitmap&) = delete;
  OMBitmap& operator=(const OMBitmap&) = delete;

  // Reads a bitmap file or a bare header with its colours and pixels; anything else leaves the
  // bitmap empty.
  void createInstance(OMIStream* stream);
  void createInstance(const std::uint8_t* data, std::size_t size);
  // One bit per pixel, set where the pixel is the invisible colour.
  void createMask();
  void setInvisibleColor(const OMColor& color) { invisible_ = color; }
  void getPalette(OMColor* colors) const;

  int getHeight() const { return height_; }
  int getWidth() const { return width_; }
  int bitsPerPixel() const { return bitsPerPixel_; }
  const OMColor& invisibleColor() const { return invisible_; }
  bool isEmpty() const { return width_ <= 0 || height_ <= 0; }
  const plat::BITMAPINFO& info() const { return info_; }
  const std::uint8_t* bits() const { return bits_.data(); }
  // Valid after createMask(); null before.
  const plat::BITMAPINFO* maskInfo() const { return mask_.empty() ? nullptr : &maskInfo_; }
  const std::uint8_t* maskBits() const { return mask_.empty() ? nullptr : mask_.data(); }

 private:
  int height_ = 0;
  int width_ = 0;
  OMColor invisible_;
  int bitsPerPixel_ = 0;
  plat::BITMAPINFO info_;
  std::vector<std::uint8_t> bits_;
  plat::BITMAPINFO maskInfo_;
  std::vector<std::uint8_t> mask_;
};
