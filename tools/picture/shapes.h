#pragma once

// The basic shapes of every drawing, in one flat style: bright fills, bold dark outlines, round
// shapes.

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
// Shapes added by `path` merged into one outlined blob: a wide ink stroke under, the fill over it.
template <class Path>
void blob(cairo_t* cr, Colour fill, const Path& path) {
  path();
  set(cr, kInk);
  cairo_set_line_width(cr, 2 * kOutline);
  cairo_stroke(cr);
  path();
  set(cr, fill);
  cairo_fill(cr);
}
void circle(cairo_t* cr, double x, double y, double r);
void ellipse(cairo_t* cr, double x, double y, double rx, double ry);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A thick line with an ink border.
void outlinedLine(cairo_t* cr, Colour c, double width, double x0, double y0, double x1, double y1);
void cloud(cairo_t* cr, double x, double y, double scale);

}  // namespace picture
