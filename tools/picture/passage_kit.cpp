/*
 * Draws the shared pieces of the passage pictures onto a caller's cairo context: an arch, a tree,
 * a tulip, the sky-and-hills landscape, words centred in one bold face, the arched door with its
 * frame, and Quillby pasted from his rig. The reading face and the rig are each loaded on first
 * use and kept in function-local statics for the program's lifetime. A failure to load either is
 * kept as well and reported again on every later call. Quillby is posed with PoseAt, drawn with
 * DrawRig into a private surface the size of his picture, and that surface is then pasted pixel
 * for pixel.
 */
#include "picture/passage_kit.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "picture/art.h"
#include "picture/image.h"
#include "picture/rig.h"

namespace picture::passage {
namespace {

constexpr const char* kReadingFace = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf";

}  // namespace

// The count must match exactly, not just reach a minimum. On a mismatch *error (which must not be
// null) gets, for example, "bird wants 1 numbers".
bool WantArgs(const std::vector<double>& args, std::size_t count, const char* drawing,
              std::string* error) {
  if (args.size() == count) return true;
  *error = std::string(drawing) + " wants " + std::to_string(count) + " numbers";
  return false;
}

void arch(cairo_t* cr, double x, double y, double w, double h) {
  // The new sub-path stops the arch from being joined by a line to the path's current point, so
  // the door can put two arches in one even-odd path.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x, y + h);
  // cairo_arc first adds a line up to (x, y + w/2). In cairo's downward y, angles pi to 2 pi pass
  // over the top, so the curve's highest point lies on y. The sides stay straight only while h is
  // at least w / 2.
  cairo_arc(cr, x + w / 2, y + w / 2, w / 2, kPi, 2 * kPi);
  cairo_line_to(cr, x + w, y + h);
  cairo_close_path(cr);
}

void tree(cairo_t* cr, double x, double y, double s) {
  roundedRect(cr, x - 12 * s, y - 90 * s, 24 * s, 92 * s, 8 * s);
  fillOutlined(cr, kWood);
  blob(cr, kLeaf, [&] {
    circle(cr, x - 26 * s, y - 105 * s, 38 * s);
    circle(cr, x + 26 * s, y - 105 * s, 38 * s);
    circle(cr, x, y - 140 * s, 42 * s);
  });
}

void tulip(cairo_t* cr, double x, double y, double height, double lean, Colour petals) {
  const double hx = x + lean, hy = y - height;
  // The stem is stroked twice along the same curve: first in ink, 2 * kOutline wider, then in leaf
  // green at width 3. This leaves a dark edge kOutline wide on each side.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x, y - height * 0.5, hx, hy + height * 0.3, hx, hy);
    set(cr, pass == 0 ? kInk : kLeaf);
    cairo_set_line_width(cr, pass == 0 ? 3 + 2 * kOutline : 3);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, hx - 10, hy - 12);
  cairo_line_to(cr, hx - 4, hy - 6);
  cairo_line_to(cr, hx, hy - 14);
  cairo_line_to(cr, hx + 4, hy - 6);
  cairo_line_to(cr, hx + 10, hy - 12);
  cairo_curve_to(cr, hx + 11, hy + 2, hx + 6, hy + 6, hx, hy + 6);
  cairo_curve_to(cr, hx - 6, hy + 6, hx - 11, hy + 2, hx - 10, hy - 12);
  cairo_close_path(cr);
  fillOutlined(cr, petals, 2);
}

void landscape(cairo_t* cr, int w, int h, double meadow) {
  set(cr, {0.55, 0.82, 0.98});
  cairo_paint(cr);
  set(cr, {0.70, 0.89, 0.99});
  cairo_rectangle(cr, 0, meadow - 150, w, 150);
  cairo_fill(cr);
  cairo_move_to(cr, -10, meadow - 40);
  cairo_curve_to(cr, w * 0.2, meadow - 110, w * 0.4, meadow - 90, w * 0.55, meadow - 50);
  cairo_curve_to(cr, w * 0.7, meadow - 110, w * 0.9, meadow - 100, w + 10, meadow - 60);
  cairo_line_to(cr, w + 10, h + 10);
  cairo_line_to(cr, -10, h + 10);
  cairo_close_path(cr);
  fillOutlined(cr, {0.52, 0.80, 0.38});
  cairo_move_to(cr, -10, meadow + 6);
  cairo_curve_to(cr, w * 0.3, meadow - 12, w * 0.7, meadow + 4, w + 10, meadow - 8);
  cairo_line_to(cr, w + 10, h + 10);
  cairo_line_to(cr, -10, h + 10);
  cairo_close_path(cr);
  fillOutlined(cr, {0.38, 0.70, 0.28});
}

bool word(cairo_t* cr, const char* text, double cx, double cy, double size, Colour colour,
          std::string* error) {
  // The face stays open for the program's lifetime, like the emoji face.
  static cairo_font_face_t* face = []() -> cairo_font_face_t* {
    FT_Library library = nullptr;
    FT_Face ft = nullptr;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, kReadingFace, 0, &ft)) return nullptr;
    return cairo_ft_font_face_create_for_ft_face(ft, 0);
  }();
  if (!face) {
    *error = std::string("cannot open the reading face ") + kReadingFace;
    return false;
  }
  cairo_save(cr);
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text, &extents);
  // The extents give the ink box relative to the pen point, so subtracting the bearings and half
  // the box puts the ink's middle on (cx, cy). For example, with width 60 and x_bearing 2 the pen
  // starts at cx - 32.
  cairo_move_to(cr, cx - extents.width / 2 - extents.x_bearing,
                cy - extents.height / 2 - extents.y_bearing);
  set(cr, colour);
  cairo_show_text(cr, text);
  cairo_restore(cr);
  return true;
}

namespace {

// Quillby's rig, read once for the program's lifetime.
const Rig* quillbyRig(std::string* error) {
  // The statics are set on the first call only. LoadRig runs once, and its result or its message
  // serves every later call.
  static Rig rig;
  static std::string failed;
  static const bool loaded = LoadRig(std::string(QB_CAST) + "/quillby.rig", &rig, &failed);
  if (!loaded) *error = failed;
  return loaded ? &rig : nullptr;
}

// Quillby's picture in a pose, cut to hard edges, pasted with its top-left at (x, y).
bool pastePose(cairo_t* cr, const Rig& rig, const Pose& pose, int x, int y, std::string* error) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kQuillbyWidth, kQuillbyHeight);
  cairo_t* own = cairo_create(surface);
  // DrawRig shifts by minus the rig's origin, and this shift by plus the origin cancels it. The
  // rig picture's own pixels therefore land one for one on the surface.
  cairo_translate(own, rig.origin_x, rig.origin_y);
  const bool ok = DrawRig(own, rig, pose, error);
  cairo_destroy(own);
  CutTransparency(surface);
  if (ok) {
    cairo_set_source_surface(cr, surface, x, y);
    // Nearest-neighbour sampling at whole-number x and y copies each pixel unchanged instead of
    // blending neighbours.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
  }
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

std::vector<std::string> QuillbyFiles() {
  std::string error;
  const Rig* rig = quillbyRig(&error);
  return rig ? rig->files : std::vector<std::string>{};
}

bool pasteQuillby(cairo_t* cr, double phase, int x, int y, std::string* error) {
  const Rig* rig = quillbyRig(error);
  Pose pose;
  // phase 0..1 is scaled to a frame within the walk's length, and PoseAt wraps it if the walk
  // loops. The rig must have a "walk" animation, or at() throws std::out_of_range. The && chain
  // never dereferences a null rig.
  return rig && PoseAt(*rig, "walk", phase * rig->animations.at("walk").length, &pose, error) &&
         pastePose(cr, *rig, pose, x, y, error);
}

bool pasteWavingQuillby(cairo_t* cr, int up, int x, int y, std::string* error) {
  const Rig* rig = quillbyRig(error);
  return rig && pastePose(cr, *rig, rig->poses.at(up ? "wave_high" : "wave_low"), x, y, error);
}

void door(cairo_t* cr, const DoorLook& look, double openness) {
  constexpr double kLeft = 10, kTop = 10, kWide = 80, kTall = 140;
  cairo_save(cr);
  arch(cr, kLeft, kTop, kWide, kTall);
  cairo_clip(cr);
  if (openness > 0) {
    // The lit room behind it.
    set(cr, {1.0, 0.87, 0.55});
    cairo_paint(cr);
    set(cr, {0.86, 0.62, 0.36});
    cairo_rectangle(cr, kLeft, kTop + kTall - 22, kWide, 22);
    cairo_fill(cr);
  }
  // The door swings in on its left hinges and looks narrower as it opens.
  const double visible = kWide - (kWide - 14) * openness;
  auto sx = [&](double u) { return kLeft + u * visible / kWide; };
  cairo_rectangle(cr, kLeft, kTop, visible, kTall);
  fillOutlined(cr, look.door);
  set(cr, kInk);
  cairo_set_line_width(cr, 2);
  switch (look.trim) {
    case DoorLook::kPlanks:
      for (double u : {20.0, 40.0, 60.0}) {
        cairo_move_to(cr, sx(u), kTop);
        cairo_line_to(cr, sx(u), kTop + kTall);
      }
      cairo_stroke(cr);
      break;
    case DoorLook::kBraces:
      // Each brace is first stroked 7 wide in ink. The same path, kept by stroke_preserve, is then
      // stroked 3 wide in gold, leaving a gold band with dark edges.
      cairo_set_line_width(cr, 7);
      for (double v : {70.0, 130.0}) {
        cairo_move_to(cr, sx(4), v);
        cairo_line_to(cr, sx(76), v);
      }
      cairo_move_to(cr, sx(8), 128);
      cairo_line_to(cr, sx(72), 72);
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 3);
      set(cr, {0.95, 0.72, 0.30});
      cairo_stroke(cr);
      break;
    case DoorLook::kStar: {
      cairo_new_path(cr);
      // The ten points alternate between radius 20 and radius 9, 36 degrees apart starting at the
      // top. Only x goes through sx, so the star narrows but keeps its height.
      for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 9 : 20;
        cairo_line_to(cr, sx(40 + r * std::cos(a)), 96 + r * std::sin(a));
      }
      cairo_close_path(cr);
      fillOutlined(cr, {1.0, 0.95, 0.55}, 2);
      break;
    }
  }
  if (look.window) {
    ellipse(cr, sx(40), 46, 14 * visible / kWide, 14);
    fillOutlined(cr, {0.72, 0.90, 1.0}, 2.5);
  }
  ellipse(cr, sx(68), 88, 5 * visible / kWide + 1, 5);
  fillOutlined(cr, {1.0, 0.82, 0.2}, 2);
  cairo_restore(cr);

  // With even-odd filling, the outer and inner arches together fill only the ring between them.
  // That ring is 10 pixels wide at the sides and top and open at the bottom, because both arches
  // end at y = 150.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  arch(cr, 0, 0, kDoorWidth, kDoorHeight);
  arch(cr, kLeft, kTop, kWide, kTall);
  fillOutlined(cr, look.frame, 3);
  // cairo keeps the fill rule on the context, so it is reset here to stop later fills from using
  // even-odd.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

}  // namespace picture::passage
