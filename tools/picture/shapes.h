#pragma once

// The basic shapes of the drawings made by code, in the art's flat style: bright fills, bold dark
// outlines, round shapes.

#include <cairo.h>

namespace picture {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kOutline = 2.5;

struct Colour {
  double r, g, b;
};
inline constexpr Colour kInk{0.17, 0.12, 0.09};
inline constexpr Colour kWhite{1, 1, 1};

void set(cairo_t* cr, Colour c);
// Fills the current path and outlines it in ink.
void fillOutlined(cairo_t* cr, Colour fill, double width = kOutline);
void circle(cairo_t* cr, double x, double y, double r);
// A thick line with an ink border.
void outlinedLine(cairo_t* cr, Colour c, double width, double x0, double y0, double x1, double y1);

}  // namespace picture
