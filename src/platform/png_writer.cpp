/*
 * Writes 8-bit RGB PNG files with libpng. writeRgbPng writes the header, then has a row callback
 * fill one reused buffer per scanline before passing it to libpng. WriteScreenPng looks each
 * screen byte up in the screen's palette, and WritePicturePng splits 0xAARRGGBB values into their
 * colour bytes, dropping alpha.
 */
#include "platform/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace plat {

namespace {

// Writes rows of RGB that rowAt fills in.
template <class RowFill>
bool writeRgbPng(int width, int height, const std::string& path, RowFill rowAt) {
  // The unique_ptr closes the file on every return, the failing ones included.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by a longjmp back to this setjmp, which then returns non-zero; the
  // structures are destroyed and the write fails.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Three bytes per pixel; one buffer serves every row.
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    rowAt(y, row.data());
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WriteScreenPng(const Screen& screen, const std::string& path) {
  return writeRgbPng(screen.width, screen.height, path, [&](int y, png_byte* row) {
    // Screen rows are read width bytes apart, one palette index per byte.
    const std::uint8_t* src = screen.pixels.data() + static_cast<std::size_t>(y) * screen.width;
    for (int x = 0; x < screen.width; ++x) {
      const PaletteEntry& c = screen.palette[src[x]];
      row[x * 3] = c.red;
      row[x * 3 + 1] = c.green;
      row[x * 3 + 2] = c.blue;
    }
  });
}

bool WritePicturePng(const std::vector<std::uint32_t>& argb, int width, int height,
                     const std::string& path) {
  // Rejects empty sizes and buffers shorter than width × height, so every row read stays inside
  // argb.
  if (width <= 0 || height <= 0 || argb.size() < static_cast<std::size_t>(width) * height)
    return false;
  return writeRgbPng(width, height, path, [&](int y, png_byte* row) {
    const std::uint32_t* src = argb.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      // For example, 0xFF336699 gives the bytes 0x33, 0x66, 0x99.
      row[x * 3] = static_cast<png_byte>(src[x] >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(src[x]);
    }
  });
}

}  // namespace plat
