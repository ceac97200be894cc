#pragma once

// Anti-aliased text for what the platform draws over the presented picture (menus and panels), in
// the desktop's sans-serif face at any pixel size.

#include <cstdint>
#include <string>

#include "platform/frame_presenter.h"
#include "platform/geometry.h"

namespace plat::overlay {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

// The target's pixel value for a colour (the backend's pixel format).
using PixelOf = std::uint32_t (*)(const void* context, Rgb color);
// 0xAARRGGBB, opaque; needs no context.
std::uint32_t Argb(const void* context, Rgb color);
struct Painter {
  Frame32 target;
  Rect clip;  // target pixels that may be written
  PixelOf pixel = nullptr;
  const void* context = nullptr;
  std::uint32_t of(Rgb c) const { return pixel(context, c); }
};

// Width in pixels of a UTF-8 text at a size; an estimate when no face is installed.
int TextWidth(const std::string& text, int pixels, bool bold);
int Ascent(int pixels);
// Draws with the text's top at y, blending each pixel between the background (what lies under the
// text, as the caller painted it) and the ink.
void DrawText(const Painter& p, int x, int y, const std::string& text, int pixels, bool bold,
              Rgb ink, Rgb background);
void FillRect(const Painter& p, const Rect& r, Rgb color);

}  // namespace plat::overlay
