// The named drawings of the art files, all in one flat style: bright fills, bold dark outlines,
// round shapes.

#include "picture/drawings.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "picture/art.h"
#include "picture/emoji.h"
#include "picture/passage_drawings.h"
#include "picture/shapes.h"

namespace picture {
namespace {

bool sunnyScene(cairo_t* cr, int w, int h, const std::vector<double>&, std::string* error) {
  set(cr, {0.55, 0.82, 0.98});
  cairo_paint(cr);
  set(cr, {0.70, 0.89, 0.99});
  cairo_rectangle(cr, 0, h * 0.45, w, h * 0.2);
  cairo_fill(cr);

  // The sun with rays and a smile.
  const double sx = w - 100, sy = 90;
  for (int i = 0; i < 12; ++i) {
    const double a = i * kPi / 6;
    outlinedLine(cr, {1.0, 0.72, 0.15}, 8, sx + 62 * std::cos(a), sy + 62 * std::sin(a),
                 sx + 82 * std::cos(a), sy + 82 * std::sin(a));
  }
  circle(cr, sx, sy, 50);
  fillOutlined(cr, {1.0, 0.86, 0.2}, 3);
  set(cr, kInk);
  circle(cr, sx - 16, sy - 8, 5);
  circle(cr, sx + 16, sy - 8, 5);
  cairo_fill(cr);
  cairo_set_line_width(cr, 3);
  cairo_arc(cr, sx, sy + 4, 22, 0.2 * kPi, 0.8 * kPi);
  cairo_stroke(cr);
  set(cr, {1.0, 0.6, 0.55});
  circle(cr, sx - 28, sy + 10, 7);
  circle(cr, sx + 28, sy + 10, 7);
  cairo_fill(cr);

  cloud(cr, 70, 80, 1.0);
  cloud(cr, 300, 60, 0.8);

  // Hills, the far one first.
  cairo_move_to(cr, 0, h * 0.62);
  cairo_curve_to(cr, w * 0.25, h * 0.45, w * 0.45, h * 0.5, w * 0.6, h * 0.6);
  cairo_curve_to(cr, w * 0.75, h * 0.5, w * 0.9, h * 0.48, w, h * 0.55);
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  fillOutlined(cr, {0.52, 0.80, 0.38});
  cairo_move_to(cr, 0, h * 0.75);
  cairo_curve_to(cr, w * 0.3, h * 0.62, w * 0.7, h * 0.68, w, h * 0.72);
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  fillOutlined(cr, {0.38, 0.70, 0.28});

  // A winding path.
  cairo_move_to(cr, w * 0.42, h * 0.67);
  cairo_curve_to(cr, w * 0.30, h * 0.78, w * 0.60, h * 0.86, w * 0.45, h + 4);
  cairo_line_to(cr, w * 0.70, h + 4);
  cairo_curve_to(cr, w * 0.78, h * 0.86, w * 0.40, h * 0.78, w * 0.48, h * 0.67);
  cairo_close_path(cr);
  fillOutlined(cr, {0.97, 0.86, 0.60});

  // A round tree.
  roundedRect(cr, 92, h * 0.5, 26, 90, 8);
  fillOutlined(cr, {0.62, 0.40, 0.22});
  blob(cr, {0.30, 0.62, 0.25}, [&] {
    circle(cr, 80, h * 0.45, 40);
    circle(cr, 130, h * 0.45, 40);
    circle(cr, 105, h * 0.36, 45);
  });
  set(cr, {0.95, 0.25, 0.25});
  for (auto [x, y] : {std::pair{85.0, 0.40}, {120.0, 0.34}, {135.0, 0.47}, {98.0, 0.49}})
    circle(cr, x, h * y, 6);
  cairo_fill(cr);

  // Things from the emoji font: a house on the hill, flowers, a butterfly.
  const struct {
    unsigned cp;
    double x, y, size;
  } things[] = {{0x1F3E1, 500, 0.52, 110}, {0x1F33B, 60, 0.86, 60},  {0x1F337, 200, 0.80, 44},
                {0x1F33C, 560, 0.84, 44},  {0x1F337, 600, 0.92, 40}, {0x1F98B, 250, 0.35, 40}};
  for (const auto& t : things)
    if (!DrawEmoji(cr, t.cp, t.x, h * t.y, t.size, error)) return false;
  return true;
}

// A ball resting on the bottom edge; args: squash from 0 (round) to 1 (flat).
bool ball(cairo_t* cr, int w, int h, const std::vector<double>& args, std::string*) {
  const double squash = args.empty() ? 0 : args[0];
  // Sized so that the flattest ball still fits the width.
  const double r = (std::min(w, h) - 8) / 2.0 / 1.25;
  const double rx = r * (1 + 0.25 * squash), ry = r * (1 - 0.3 * squash);
  const double cx = w / 2.0, cy = h - 4 - ry;
  ellipse(cr, cx, cy, rx, ry);
  set(cr, {0.95, 0.25, 0.25});
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  set(cr, {1.0, 0.85, 0.2});
  cairo_rectangle(cr, cx - rx, cy - ry * 0.25, 2 * rx, ry * 0.5);
  cairo_fill(cr);
  cairo_restore(cr);
  ellipse(cr, cx, cy, rx, ry);
  set(cr, kInk);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  set(cr, {1, 1, 1});
  ellipse(cr, cx - rx * 0.4, cy - ry * 0.5, rx * 0.18, ry * 0.12);
  cairo_fill(cr);
  return true;
}

// Quillby walking, from his rig; args: walk phase 0..1.
bool quillbyWalk(cairo_t* cr, int, int, const std::vector<double>& args, std::string* error) {
  return passage::pasteQuillby(cr, args.empty() ? 0 : args[0], 0, 0, error);
}

// A round window: a wooden ring with a cross of bars, open panes between them, flowers on the
// frame.
bool roundWindow(cairo_t* cr, int w, int h, const std::vector<double>&, std::string* error) {
  const double cx = w / 2.0, cy = h / 2.0, outer = std::min(w, h) / 2.0 - 4, inner = outer * 0.74;
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  circle(cr, cx, cy, outer);
  circle(cr, cx, cy, inner);
  fillOutlined(cr, {0.76, 0.50, 0.28}, 3);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  const double bar = 10;
  cairo_rectangle(cr, cx - bar / 2, cy - inner - 1, bar, 2 * inner + 2);
  fillOutlined(cr, {0.86, 0.62, 0.36});
  cairo_rectangle(cr, cx - inner - 1, cy - bar / 2, 2 * inner + 2, bar);
  fillOutlined(cr, {0.86, 0.62, 0.36});
  for (double a : {0.62, 0.75, 0.88})
    if (!DrawEmoji(cr, 0x1F338, cx + (outer + inner) / 2 * std::cos(a * kPi),
                   cy + (outer + inner) / 2 * std::sin(a * kPi), 30, error))
      return false;
  return true;
}

// One emoji filling the picture; args: the code point.
bool emoji(cairo_t* cr, int w, int h, const std::vector<double>& args, std::string* error) {
  if (args.size() != 1) {
    *error = "emoji wants one code point";
    return false;
  }
  return DrawEmoji(cr, static_cast<unsigned>(args[0]), w / 2.0, h / 2.0, h, error);
}

const struct {
  const char* name;
  bool (*draw)(cairo_t*, int, int, const std::vector<double>&, std::string*);
} kDrawings[] = {{"sunny_scene", sunnyScene},
                 {"ball", ball},
                 {"quillby_walk", quillbyWalk},
                 {"round_window", roundWindow},
                 {"emoji", emoji},
                 {"station", passage::Station},
                 {"home_garden", passage::HomeGarden},
                 {"word_train", passage::WordTrain},
                 {"train_boarding", passage::TrainBoarding},
                 {"quillby_ball", passage::QuillbyBall},
                 {"quillby_wave", passage::QuillbyWave},
                 {"bird", passage::Bird},
                 {"butterfly", passage::Butterfly},
                 {"tulips", passage::Tulips},
                 {"bunting", passage::Bunting},
                 {"label_sign", passage::LabelSign},
                 {"smoke", passage::Smoke},
                 {"crank_wheel", passage::CrankWheel},
                 {"station_sign", passage::StationSign},
                 {"signal", passage::Signal}};

}  // namespace

bool HasDrawing(const std::string& name) {
  for (const auto& d : kDrawings)
    if (name == d.name) return true;
  return false;
}

bool DrawNamed(cairo_t* cr, const std::string& name, int w, int h, const std::vector<double>& args,
               std::string* error) {
  for (const auto& d : kDrawings)
    if (name == d.name) return d.draw(cr, w, h, args, error);
  *error = "unknown drawing '" + name + "'";
  return false;
}

bool Render(const PictureSpec& described, Image* image, std::string* error) {
  for (const auto& d : kDrawings) {
    if (described.drawing != d.name) continue;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, described.width, described.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const bool ok = d.draw(cr, described.width, described.height, described.args, error);
    cairo_destroy(cr);
    if (ok) *image = ImageFromSurface(surface);
    cairo_surface_destroy(surface);
    return ok;
  }
  *error = "unknown drawing '" + described.drawing + "'";
  return false;
}

}  // namespace picture
