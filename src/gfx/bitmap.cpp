/*
 * Loads a device-independent bitmap from a resource or stream into memory, builds a one-bit
 * transparency mask on demand, and draws it onto a canvas. createInstance checks the header,
 * copies header, colour table and pixel rows, and picks a default invisible colour by depth.
 * createMask scans the pixels for that colour. OMCanvas::draw copies the image directly, or on a
 * transparent canvas builds the mask first and composites with three raster operations. Changing
 * the invisible colour after the mask exists does not rebuild it.
 */
#include "gfx/bitmap.h"

#include <cstring>

#include "gfx/canvas.h"
#include "res/istream.h"
#include "res/istream_res.h"

namespace {

std::uint32_t le32(const std::uint8_t* p) {
  // Little-endian reads. The top byte is cast before its shift, so a value of 128 or more lands in
  // the unsigned high bits rather than an int's sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

OMBitmap::OMBitmap(short id, OMResFile* file) {
  OMIStreamRes stream(id, "BITMAP", file, -1, nullptr);
  createInstance(&stream);
}

OMBitmap::OMBitmap(OMIStream* stream) {
  createInstance(stream);
}

void OMBitmap::createInstance(OMIStream* stream) {
  if (!stream) return;
  std::vector<std::uint8_t> data;
  // Every chunk the stream gives is appended until it returns zero or less; only then is the whole
  // buffer parsed.
  for (long n = stream->getData(); n > 0; n = stream->getData())
    data.insert(data.end(), stream->data(), stream->data() + n);
  createInstance(data.data(), data.size());
}

void OMBitmap::createInstance(const std::uint8_t* data, std::size_t size) {
  // The previous image is cleared first, so any failed check below leaves the bitmap empty.
  width_ = height_ = bitsPerPixel_ = 0;
  bits_.clear();
  mask_.clear();
  if (!data) return;
  // A buffer starting with "BM" carries a 14-byte file header, which is skipped. Its pixel offset
  // is not read: the pixels are taken to follow the colour table.
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
    if (size < 14) return;
    data += 14;
    size -= 14;
  }
  // Only the 40-byte info header is accepted; its own size field must say 40.
  if (size < 40 || le32(data) != 40) return;
  const auto width = static_cast<std::int32_t>(le32(data + 4));
  const auto height = static_cast<std::int32_t>(le32(data + 8));
  const int bpp = le16(data + 14);
  const std::uint32_t compression = le32(data + 16);
  std::uint32_t colors = le32(data + 32);
  // A negative height marks rows stored top-down; its magnitude is the row count.
  const long long rows = height < 0 ? -static_cast<long long>(height) : height;
  if (compression != 0 || width <= 0 || rows <= 0 || width > 32768 || rows > 32768 ||
      (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32))
    return;
  // A paletted image with zero or too many colours uses the full table: 16 entries at 4 bits, 256
  // at 8.
  if (bpp <= 8 && (colors == 0 || colors > (1u << bpp))) colors = 1u << bpp;
  if (bpp > 8) colors = 0;
  const std::size_t imageSize = static_cast<std::size_t>(plat::DibRowBytes(width, bpp)) * rows;
  // Header, colour table and every padded row must all be present, else the bitmap stays empty.
  if (size < 40 + 4 * colors + imageSize) return;
  info_ = plat::BITMAPINFO{};
  std::memcpy(&info_.bmiHeader, data, 40);
  // Only the used entries are copied; the rest of the table stays zero from the reset above.
  std::memcpy(info_.bmiColors, data + 40, 4 * colors);
  bits_.assign(data + 40 + 4 * colors, data + 40 + 4 * colors + imageSize);
  width_ = width;
  height_ = static_cast<int>(rows);
  bitsPerPixel_ = bpp;
  if (bpp == 8) {
    // At 8 bits createMask compares raw pixel values with this colour's index only.
    invisible_ = OMColor(0, 0, 0, 252);
    if (colors == 256) {
      // The static colours are the screen's, whatever the file says.
      OMColor defaults[256];
      OMCanvasSetDefaultPalette(defaults);
      // Entries 0 to 9 and 246 to 255 take the default palette's colours, each 16-bit component
      // cut to its high byte and stored blue, green, red.
      for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255})
        info_.bmiColors[i] = {static_cast<std::uint8_t>(defaults[i].blue >> 8),
                              static_cast<std::uint8_t>(defaults[i].green >> 8),
                              static_cast<std::uint8_t>(defaults[i].red >> 8), 0};
    }
  } else {
    // Other depths match by components in createMask; at 1 and 4 bits no pixel matches, so the
    // mask stays all zero.
    invisible_ = OMColor(0, 0, 0xFF00);
  }
}

void OMBitmap::createMask() {
  if (isEmpty()) return;
  const int rowBytes = plat::DibRowBytes(width_, bitsPerPixel_);
  const int maskRow = plat::DibRowBytes(width_, 1);
  mask_.assign(static_cast<std::size_t>(maskRow) * height_, 0);
  // The bytes r, g and b serve 24- and 32-bit pixels. rgb555 keeps the top five bits of each for
  // 16-bit pixels, whose top bit is ignored; green 0xFF00 gives 31 << 5 = 0x03E0.
  const int r = invisible_.red >> 8, g = invisible_.green >> 8, b = invisible_.blue >> 8;
  const std::uint16_t rgb555 = static_cast<std::uint16_t>(
      ((invisible_.red >> 11) << 10) | ((invisible_.green >> 11) << 5) | (invisible_.blue >> 11));
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* row = bits_.data() + static_cast<std::size_t>(y) * rowBytes;
    for (int x = 0; x < width_; ++x) {
      bool hit = false;
      switch (bitsPerPixel_) {
        case 8:
          hit = row[x] == invisible_.index;
          break;
        case 16:
          hit = (le16(row + 2 * x) & 0x7FFF) == rgb555;
          break;
        case 24:
        case 32: {
          const std::uint8_t* p = row + x * (bitsPerPixel_ / 8);
          // These pixels lie in memory as blue, green, red.
          hit = p[0] == b && p[1] == g && p[2] == r;
          break;
        }
        default:
          break;
      }
      // Mask bits run most significant first: x = 10 sets 0x20 in byte 1 of the row.
      if (hit) mask_[static_cast<std::size_t>(y) * maskRow + x / 8] |= 0x80 >> (x % 8);
    }
  }
  maskInfo_ = plat::BITMAPINFO{};
  // The mask copies the image's header, so its rows run in the same direction and its size matches
  // the pixels.
  maskInfo_.bmiHeader = info_.bmiHeader;
  maskInfo_.bmiHeader.biBitCount = 1;
  maskInfo_.bmiHeader.biClrUsed = 2;
  maskInfo_.bmiHeader.biSizeImage = static_cast<std::uint32_t>(mask_.size());
  // Entry 0 (black) marks visible pixels and entry 1 (white) invisible ones.
  maskInfo_.bmiColors[0] = {0, 0, 0, 0};
  maskInfo_.bmiColors[1] = {255, 255, 255, 0};
}

void OMBitmap::getPalette(OMColor* colors) const {
  for (int i = 0; i < 256; ++i) {
    const plat::RGBQUAD& q = info_.bmiColors[i];
    // Each byte is widened to the 16-bit component scale by shifting it left 8.
    colors[i] = OMColor(static_cast<std::uint16_t>(q.rgbRed << 8),
                        static_cast<std::uint16_t>(q.rgbGreen << 8),
                        static_cast<std::uint16_t>(q.rgbBlue << 8));
  }
}

void OMCanvas::draw(int x, int y, OMBitmap& bitmap) {
  setupToDraw();
  // Only canvases deeper than 8 bits, or an 8-bit canvas with an 8-bit image, are drawn on;
  // otherwise nothing but the setup and reset happens.
  const bool fits = depth > 8 || (depth == 8 && bitmap.bitsPerPixel() == 8);
  if (fits && !bitmap.isEmpty()) {
    const int w = bitmap.getWidth(), h = bitmap.getHeight();
    if (!transparent) {
      plat::StretchDIBits(dc, x, y, w, h, 0, 0, w, h, bitmap.bits(), &bitmap.info(),
                          plat::DIB_RGB_COLORS, plat::SRCCOPY);
    } else {
      // Invisible pixels: the bitmap cancels itself out where the mask keeps the canvas.
      if (!bitmap.maskBits()) bitmap.createMask();
      // XOR puts in canvas ^ image, then AND with the mask keeps that where white (invisible) and
      // clears it where black. The second XOR turns cleared pixels into the image and restores the
      // canvas where invisible.
      plat::StretchDIBits(dc, x, y, w, h, 0, 0, w, h, bitmap.bits(), &bitmap.info(),
                          plat::DIB_RGB_COLORS, plat::SRCINVERT);
      plat::StretchDIBits(dc, x, y, w, h, 0, 0, w, h, bitmap.maskBits(), bitmap.maskInfo(),
                          plat::DIB_RGB_COLORS, plat::SRCAND);
      plat::StretchDIBits(dc, x, y, w, h, 0, 0, w, h, bitmap.bits(), &bitmap.info(),
                          plat::DIB_RGB_COLORS, plat::SRCINVERT);
    }
  }
  // Pairs with setupToDraw even when nothing was drawn.
  resetAfterDraw();
}
