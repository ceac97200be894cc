// The drawings that stay code because they are procedural: a picture from the colour emoji font,
// rising smoke and a turning crank wheel. Same flat style as the SVG art: bright fills, bold dark
// outlines, round shapes.

#include "picture/drawings.h"

#include <cmath>

#include "picture/emoji.h"
#include "picture/shapes.h"

namespace picture {
namespace {

using Args = std::vector<double>;

bool wantArgs(const Args& args, std::size_t count, const char* drawing, std::string* error) {
  if (args.size() == count) return true;
  *error = std::string(drawing) + " wants " + std::to_string(count) + " numbers";
  return false;
}

// One emoji filling the box; args: the code point.
bool emoji(cairo_t* cr, int w, int h, const Args& args, std::string* error) {
  return wantArgs(args, 1, "emoji", error) &&
         DrawEmoji(cr, static_cast<unsigned>(args[0]), w / 2.0, h / 2.0, h, error);
}

// Three puffs rising from the middle of the bottom edge; args: phase 0..1.
bool smoke(cairo_t* cr, int w, int h, const Args& args, std::string* error) {
  if (!wantArgs(args, 1, "smoke", error)) return false;
  for (int i = 2; i >= 0; --i) {
    const double t = std::fmod(args[0] + i / 3.0, 1.0);
    circle(cr, w / 2.0 + 8 * std::sin(2 * kPi * t), h - 12 - (h - 40) * t, 6 + 12 * t);
    fillOutlined(cr, {0.94, 0.94, 0.96}, 2);
  }
  return true;
}

// A spoked wheel with a red handle, turned about the middle of the box; args: turn 0..1.
bool crankWheel(cairo_t* cr, int w, int h, const Args& args, std::string* error) {
  if (!wantArgs(args, 1, "crank_wheel", error)) return false;
  const double x = w / 2.0, y = h / 2.0, a = 2 * kPi * args[0];
  for (int k = 0; k < 6; ++k) {
    const double s = a + k * kPi / 3;
    outlinedLine(cr, {0.62, 0.40, 0.22}, 5, x + 6 * std::cos(s), y + 6 * std::sin(s),
                 x + 26 * std::cos(s), y + 26 * std::sin(s));
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  circle(cr, x, y, 32);
  circle(cr, x, y, 25);
  fillOutlined(cr, {0.76, 0.50, 0.28});
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  circle(cr, x, y, 8);
  fillOutlined(cr, {0.62, 0.64, 0.68});
  circle(cr, x + 28 * std::cos(a), y + 28 * std::sin(a), 7);
  fillOutlined(cr, {0.92, 0.30, 0.30});
  return true;
}

const struct {
  const char* name;
  bool (*draw)(cairo_t*, int, int, const Args&, std::string*);
} kDrawings[] = {{"emoji", emoji}, {"smoke", smoke}, {"crank_wheel", crankWheel}};

}  // namespace

bool HasDrawing(const std::string& name) {
  for (const auto& d : kDrawings)
    if (name == d.name) return true;
  return false;
}

bool DrawNamed(cairo_t* cr, const std::string& name, int w, int h, const std::vector<double>& args,
               std::string* error) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const auto& d : kDrawings)
    if (name == d.name) return d.draw(cr, w, h, args, error);
  *error = "unknown drawing '" + name + "'";
  return false;
}

}  // namespace picture
