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

void ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void outlinedLine(cairo_t* cr, Colour c, double width, double x0, double y0, double x1, double y1) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    set(cr, pass == 0 ? kInk : c);
    cairo_set_line_width(cr, pass == 0 ? width + 2 * kOutline : width);
    cairo_stroke(cr);
  }
}

void cloud(cairo_t* cr, double x, double y, double s) {
  blob(cr, kWhite, [&] {
    circle(cr, x, y, 22 * s);
    circle(cr, x + 26 * s, y - 12 * s, 28 * s);
    circle(cr, x + 56 * s, y, 22 * s);
    roundedRect(cr, x - 10 * s, y - 4 * s, 78 * s, 26 * s, 12 * s);
  });
}

}  // namespace picture
