/*
 * Converts Cairo's premultiplied ARGB32 pixels to hard-edged colour, either copied out as straight
 * RGBA or rewritten in place on the surface. Both functions flush before reading the raw words and
 * apply the same half-alpha cut.
 */
#include "picture/image.h"

#include <cstring>

namespace picture {

Image ImageFromSurface(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  Image image;
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  image.width = w;
  image.height = h;
  image.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t p;
      std::memcpy(&p, data + y * stride + x * 4, 4);
      const unsigned a = p >> 24;
      if (a < 128) continue;
      std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      for (int c = 0; c < 3; ++c)
        out[c] = static_cast<std::uint8_t>((((p >> (16 - 8 * c)) & 0xFF) * 255 + a / 2) / a);
      out[3] = 255;
    }
  return image;
}

void CutTransparency(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t p;
      std::memcpy(&p, data + y * stride + x * 4, 4);
      const unsigned a = p >> 24;
      std::uint32_t out = 0;
      if (a >= 128) {
        out = 0xFF000000u;
        for (int c = 0; c < 3; ++c)
          out |= ((((p >> (16 - 8 * c)) & 0xFF) * 255 + a / 2) / a) << (16 - 8 * c);
      }
      std::memcpy(data + y * stride + x * 4, &out, 4);
    }
  // Cairo requires this after its pixel data has been written directly.
  cairo_surface_mark_dirty(surface);
}

}  // namespace picture
