#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace picture {

// Straight (not premultiplied) RGBA, 4 bytes a pixel, rows top first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// A Cairo image surface's pixels, each cut to fully clear or fully opaque at alpha one half (the
// game's pictures have no partial transparency).
Image ImageFromSurface(cairo_surface_t* surface);
// The same cut made in place on an ARGB32 surface, so that what is drawn over it later meets hard
// edges, as the game's sprites do.
void CutTransparency(cairo_surface_t* surface);

}  // namespace picture
