#pragma once

// Reading the screen back, so that tests check drawing by its pixels.

#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "platform/screen.h"

namespace plat::headless {

// The palette indexes of a rectangle of the screen, row by row; parts off the screen read as 0.
std::vector<std::uint8_t> ReadPixels(const Rect& rect);
std::uint8_t PixelAt(int x, int y);
// The colour the screen shows at a point, through the system palette.
PaletteEntry ColorAt(int x, int y);
// Whether every pixel of the rectangle holds the index.
bool AreaIs(const Rect& rect, std::uint8_t index);

}  // namespace plat::headless
