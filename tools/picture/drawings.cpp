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
} kDrawings[] = {{"ball", ball},
                 {"quillby_walk", quillbyWalk},
                 {"round_window", roundWindow},
                 {"emoji", emoji},
                 {"station", passage::Station},
                 {"word_train", passage::WordTrain},
                 {"train_boarding", passage::TrainBoarding},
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
