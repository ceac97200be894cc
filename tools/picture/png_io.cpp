/*
 * Writes a Picture as an 8-bit palette PNG through libpng's write API, and reads any PNG into
 * straight RGBA through libpng's simplified read API. The writer fills in all 256 palette entries
 * and marks only the chosen index as fully clear. Errors are returned as messages in *error, never
 * thrown.
 */
#include "picture/png_io.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace picture {
namespace {

struct File {
  // The file is closed on every return path, including the return after libpng's error jump.
  explicit File(const std::string& path, const char* mode) : f(std::fopen(path.c_str(), mode)) {}
  ~File() {
    if (f) std::fclose(f);
  }
  std::FILE* f;
};

}  // namespace

bool WriteIndexedPng(const std::string& path, const Picture& picture, const Palette& palette,
                     int transparent, std::string* error) {
  File file(path, "wb");
  if (!file.f) {
    *error = "cannot write " + path;
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> row(static_cast<std::size_t>(picture.width));
  // On an encoding error, libpng jumps back here. The row buffer and the file were made before the
  // setjmp, so they are still valid and are freed normally on return.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    *error = "cannot encode " + path;
    return false;
  }
  png_init_io(png, file.f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  png_set_PLTE(png, info, colours, 256);
  // The tRNS chunk needs alpha values only up to the clear index. Every earlier entry stays 255
  // (opaque). For example, transparent = 3 gives {255, 255, 255, 0}. transparent must be a palette
  // index from 0 to 255.
  std::vector<png_byte> alpha(static_cast<std::size_t>(transparent) + 1, 255);
  alpha[transparent] = 0;
  png_set_tRNS(png, info, alpha.data(), transparent + 1, nullptr);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const int p = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
      // Pixels marked kTransparent take the clear index. All other values are written as palette
      // indices and truncated to a byte.
      row[x] = static_cast<png_byte>(p == kTransparent ? transparent : p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool ReadPng(const std::string& path, Image* image, std::string* error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    *error = "cannot read PNG " + path + ": " + png.message;
    return false;
  }
  // The output format is set after the header is read. libpng then converts any colour type or bit
  // depth to 8-bit RGBA, so PNG_IMAGE_SIZE gives width * height * 4 bytes, packed with no row
  // padding (stride 0).
  png.format = PNG_FORMAT_RGBA;
  image->width = static_cast<int>(png.width);
  image->height = static_cast<int>(png.height);
  image->rgba.assign(PNG_IMAGE_SIZE(png), 0);
  if (!png_image_finish_read(&png, nullptr, image->rgba.data(), 0, nullptr)) {
    *error = "cannot decode PNG " + path + ": " + png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}

}  // namespace picture
