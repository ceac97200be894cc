#pragma once

// Pictures from the colour emoji font, drawn scaled into a Cairo context.

#include <cairo.h>

#include <string>

namespace picture {

// Draws the emoji for code point cp with its centre at (cx, cy) and its height `size` pixels.
bool DrawEmoji(cairo_t* cr, unsigned cp, double cx, double cy, double size, std::string* error);

}  // namespace picture
