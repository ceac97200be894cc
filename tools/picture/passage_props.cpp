// The small things drawn by code that keep the passages alive while Quillby walks: a bird, a
// butterfly, tulips, bunting, the label shop's sign, smoke, the sorting machine's crank, the
// station's lit sign and its signal.

#include <cmath>

#include "picture/passage_drawings.h"

namespace picture::passage {
// args: wings up (-1) to down (1). Flies to the right.
bool Bird(cairo_t* cr, int, int, const Args& args, std::string* error) {
  // The width and height are unnamed because the bird is drawn at fixed coordinates. Exactly one
  // number is required, or false is returned with the message.
  if (!WantArgs(args, 1, "bird", error)) return false;
  const Colour blue{0.30, 0.55, 0.90};
  cairo_move_to(cr, 10, 18);
  cairo_line_to(cr, 2, 11);
  cairo_line_to(cr, 4, 25);
  cairo_close_path(cr);
  fillOutlined(cr, blue, 2);
  blob(cr, blue, [&] {
    ellipse(cr, 20, 19, 13, 9);
    circle(cr, 33, 13, 7);
  });
  cairo_move_to(cr, 39, 11);
  cairo_line_to(cr, 46, 14);
  cairo_line_to(cr, 39, 16);
  cairo_close_path(cr);
  fillOutlined(cr, {1.0, 0.62, 0.15}, 1.5);
  set(cr, kInk);
  circle(cr, 35, 12, 1.8);
  cairo_fill(cr);
  cairo_move_to(cr, 13, 16);
  cairo_line_to(cr, 27, 16);
  // Only the wing's tip moves. At -1 it sits at (15, 3), above the body; at 1 it sits at (19, 31),
  // below it. The wing is drawn last so it lies over the body.
  cairo_line_to(cr, 17 + 2 * args[0], 17 + 14 * args[0]);
  cairo_close_path(cr);
  fillOutlined(cr, {0.22, 0.42, 0.78}, 2);
  return true;
}

// args: wings open 0..1.
bool Butterfly(cairo_t* cr, int w, int, const Args& args, std::string* error) {
  if (!WantArgs(args, 1, "butterfly", error)) return false;
  const double x = w / 2.0, open = args[0];
  for (int side : {-1, 1}) {
    // At open 0 each wing ellipse is centred on the body and only 1.5 wide, so the wings look
    // folded. At 1 each sits 9 pixels out and is 10.5 wide. The body is drawn after both sides so
    // it covers their inner ends.
    ellipse(cr, x + side * 9 * open, 11, 9 * open + 1.5, 9);
    fillOutlined(cr, {0.98, 0.52, 0.70}, 2);
    ellipse(cr, x + side * 7 * open, 23, 6 * open + 1.5, 6);
    fillOutlined(cr, {1.0, 0.72, 0.25}, 2);
  }
  ellipse(cr, x, 17, 2.5, 10);
  fillOutlined(cr, kInk, 1);
  set(cr, kInk);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, x - 1, 8);
  cairo_line_to(cr, x - 6, 1);
  cairo_move_to(cr, x + 1, 8);
  cairo_line_to(cr, x + 6, 1);
  cairo_stroke(cr);
  return true;
}

// args: sway -1..1.
bool Tulips(cairo_t* cr, int, int h, const Args& args, std::string* error) {
  if (!WantArgs(args, 1, "tulips", error)) return false;
  // The stems start 4 pixels above the bottom edge. sway adds up to 7 or 8 pixels to each lean, on
  // top of a fixed lean that spreads the outer two apart. The tallest, middle tulip is drawn last.
  const double base = h - 4, sway = args[0];
  tulip(cr, 28, base, 56, -6 + 7 * sway, {0.95, 0.30, 0.35});
  tulip(cr, 62, base, 52, 6 + 7 * sway, {0.95, 0.55, 0.75});
  tulip(cr, 45, base, 68, 8 * sway, {1.0, 0.80, 0.2});
  // Two leaves grow from the middle stem's foot, one to each side. Each is a closed shape of two
  // curves that reaches 26 pixels out and 30 pixels up.
  for (int side : {-1, 1}) {
    cairo_move_to(cr, 45, base);
    cairo_curve_to(cr, 45 + side * 10, base - 10, 45 + side * 22, base - 20, 45 + side * 26,
                   base - 30);
    cairo_curve_to(cr, 45 + side * 16, base - 14, 45 + side * 8, base - 6, 45, base);
    fillOutlined(cr, kLeaf, 2);
  }
  return true;
}

// args: flutter 0..2.
bool Bunting(cairo_t* cr, int w, int, const Args& args, std::string* error) {
  if (!WantArgs(args, 1, "bunting", error)) return false;
  const Colour colours[] = {
      {0.95, 0.30, 0.35}, {1.0, 0.80, 0.2}, {0.30, 0.55, 0.90}, {0.40, 0.75, 0.35}};
  // The rope sags as a parabola: 4 at both ends and 4 + 28 * 0.25 = 11 at the middle. It is drawn
  // as 20 straight pieces.
  auto rope = [&](double t) { return 4 + 56 * t * (1 - t) * 0.5; };
  set(cr, kInk);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 2, rope(0));
  for (int i = 1; i <= 20; ++i) cairo_line_to(cr, 2 + (w - 4) * i / 20.0, rope(i / 20.0));
  cairo_stroke(cr);
  for (int i = 0; i < 9; ++i) {
    const double t = (i + 0.5) / 9, x = 2 + (w - 4) * t, y = rope(t);
    // Each pennant's tip swings up to 4 pixels sideways. Pennant i is one radian further on in the
    // sine, so neighbours never move together. For example, args[0] = 0.75 gives an angle of pi/2
    // + i.
    const double swing = 4 * std::sin(2 * kPi * args[0] / 3 + i);
    cairo_move_to(cr, x - 10, y);
    cairo_line_to(cr, x + 10, y);
    cairo_line_to(cr, x + swing, y + 24);
    cairo_close_path(cr);
    fillOutlined(cr, colours[i % 4], 2);
  }
  return true;
}

// args: turn in degrees about its hook at the top middle.
bool LabelSign(cairo_t* cr, int w, int, const Args& args, std::string* error) {
  if (!WantArgs(args, 1, "label_sign", error)) return false;
  // The hook at (w/2, 6) is moved to the origin, turned, and moved back, so the sign turns about
  // the hook. Degrees are converted to radians for cairo_rotate.
  const double hx = w / 2.0, hy = 6;
  cairo_translate(cr, hx, hy);
  cairo_rotate(cr, args[0] * kPi / 180);
  cairo_translate(cr, -hx, -hy);
  set(cr, kInk);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 40, 38);
  cairo_line_to(cr, hx, hy);
  cairo_line_to(cr, 106, 38);
  cairo_stroke(cr);
  cairo_move_to(cr, 38, 36);
  cairo_line_to(cr, 112, 36);
  cairo_line_to(cr, 112, 88);
  cairo_line_to(cr, 38, 88);
  cairo_line_to(cr, 16, 62);
  cairo_close_path(cr);
  fillOutlined(cr, {1.0, 0.95, 0.80}, 3);
  circle(cr, 30, 62, 5);
  fillOutlined(cr, {0.55, 0.82, 0.98}, 2);
  // The sign's result depends on word(), which fails when the reading face cannot be opened.
  return word(cr, "label", 72, 60, 28, {0.78, 0.30, 0.22}, error);
}

// args: phase 0..1 of puffs rising from the middle of the bottom edge.
bool Smoke(cairo_t* cr, int w, int h, const Args& args, std::string* error) {
  if (!WantArgs(args, 1, "smoke", error)) return false;
  for (int i = 2; i >= 0; --i) {
    // The three puffs are a third of a cycle apart. For example, args[0] = 0.5 gives t = 0.5,
    // 0.833 and 0.167. As t grows, a puff rises from h - 12 to 28, swells from radius 6 to 18, and
    // sways up to 8 pixels.
    const double t = std::fmod(args[0] + i / 3.0, 1.0);
    circle(cr, w / 2.0 + 8 * std::sin(2 * kPi * t), h - 12 - (h - 40) * t, 6 + 12 * t);
    fillOutlined(cr, {0.94, 0.94, 0.96}, 2);
  }
  return true;
}

// args: turn 0..1.
bool CrankWheel(cairo_t* cr, int w, int h, const Args& args, std::string* error) {
  if (!WantArgs(args, 1, "crank_wheel", error)) return false;
  // a is the turn in radians: 0.25 gives pi/2. Six spokes run from radius 6 to 26, 60 degrees
  // apart, all turned by a.
  const double x = w / 2.0, y = h / 2.0, a = 2 * kPi * args[0];
  for (int k = 0; k < 6; ++k) {
    const double s = a + k * kPi / 3;
    outlinedLine(cr, kWood, 5, x + 6 * std::cos(s), y + 6 * std::sin(s), x + 26 * std::cos(s),
                 y + 26 * std::sin(s));
  }
  // The even-odd rule leaves only the ring between radius 25 and 32 as the rim, so the spokes show
  // through the middle.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  circle(cr, x, y, 32);
  circle(cr, x, y, 25);
  fillOutlined(cr, {0.76, 0.50, 0.28});
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  circle(cr, x, y, 8);
  fillOutlined(cr, {0.62, 0.64, 0.68});
  // The red handle sits on the rim at angle a, which shows the turn. At 0.25 it is 28 pixels
  // straight below the hub, because y points down.
  circle(cr, x + 28 * std::cos(a), y + 28 * std::sin(a), 7);
  fillOutlined(cr, {0.92, 0.30, 0.30});
  return true;
}

// args: which of the two sets of bulbs is lit, 0 or 1.
bool StationSign(cairo_t* cr, int w, int h, const Args& args, std::string* error) {
  if (!WantArgs(args, 1, "station_sign", error)) return false;
  roundedRect(cr, 4, 4, w - 8, h - 8, 10);
  fillOutlined(cr, {0.22, 0.42, 0.80}, 3);
  // The number is truncated to an int, so 0.9 counts as 0.
  const int lit = static_cast<int>(args[0]);
  for (int k = 0; k < 7; ++k)
    for (int row = 0; row < 2; ++row) {
      circle(cr, 18 + (w - 36) * k / 6.0, row ? h - 4 : 4, 4.5);
      // Bulbs light where k + row + lit is even. Neighbours therefore alternate, the two rows are
      // offset by one bulb, and changing lit swaps every bulb. For example, with lit 0 the
      // top-left bulb is bright.
      fillOutlined(cr, (k + row + lit) % 2 ? Colour{0.75, 0.72, 0.55} : Colour{1.0, 0.92, 0.3},
                   1.5);
    }
  return word(cr, "train", w / 2.0, h / 2.0, 30, kWhite, error);
}

// args: red (0) or green (1) lit. The post stands on the bottom edge.
bool Signal(cairo_t* cr, int w, int h, const Args& args, std::string* error) {
  if (!WantArgs(args, 1, "signal", error)) return false;
  const double x = w / 2.0;
  // Any nonzero number means green. Each lamp is drawn either bright or dark, so exactly one of
  // the two looks lit.
  const bool green = args[0] != 0;
  cairo_rectangle(cr, x - 4, 60, 8, h - 66);
  fillOutlined(cr, {0.62, 0.64, 0.68});
  roundedRect(cr, x - 14, h - 12, 28, 10, 3);
  fillOutlined(cr, {0.45, 0.46, 0.50});
  roundedRect(cr, x - 20, 4, 40, 66, 12);
  fillOutlined(cr, {0.22, 0.22, 0.26}, 3);
  circle(cr, x, 22, 10);
  fillOutlined(cr, green ? Colour{0.45, 0.18, 0.16} : Colour{1.0, 0.25, 0.2}, 2);
  circle(cr, x, 52, 10);
  fillOutlined(cr, green ? Colour{0.3, 0.95, 0.4} : Colour{0.14, 0.35, 0.18}, 2);
  return true;
}

}  // namespace picture::passage
