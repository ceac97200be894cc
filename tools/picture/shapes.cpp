/*
 * Cairo helpers for the flat style: setting colours, filling then inking a path, adding circles,
 * and drawing lines twice to give them an ink rim.
 */
#include "picture/shapes.h"

namespace picture {

void set(cairo_t* cr, Colour c) {
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

void fillOutlined(cairo_t* cr, Colour fill, double width) {
  set(cr, fill);
  cairo_fill_preserve(cr);
  set(cr, kInk);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void circle(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

void outlinedLine(cairo_t* cr, Colour c, double width, double x0, double y0, double x1, double y1) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Ink goes down first at the width plus twice kOutline, then the colour over it, so a kOutline
  // rim shows on each side.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    set(cr, pass == 0 ? kInk : c);
    cairo_set_line_width(cr, pass == 0 ? width + 2 * kOutline : width);
    cairo_stroke(cr);
  }
}

}  // namespace picture
