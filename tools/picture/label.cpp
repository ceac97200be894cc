/*
 * Reads a text node's fields into a Label and draws it as the strike font's ink pixels. ReadLabel
 * checks that the node draws nothing else and is unscaled, then loads the font. When "on" is
 * given, findArea turns NODE#PART into the node's parent and a whole-pixel box. The text must fit
 * in that box, and the pen is centred in it. DrawLabel moves the pen into device space and drops
 * the context's matrix, so each ink pixel fills exactly one device pixel.
 */
#include "picture/label.h"

#include <cmath>
#include <cstdio>

#include "font/font_source.h"
#include "font/nfnt_writer.h"
#include "font/strike_text.h"
#include "picture/json_file.h"
#include "picture/scene.h"

namespace picture {
namespace {

bool readColour(const std::string& text, Label* label) {
  unsigned r = 0, g = 0, b = 0;
  int used = 0;
  // Exactly "#" and six hex digits; %n confirms all seven characters were used, so "#ff8000" gives
  // red 1.0 and green 128/255.
  if (text.size() != 7 || std::sscanf(text.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &used) != 3 ||
      used != 7)
    return false;
  label->red = r / 255.0;
  label->green = g / 255.0;
  label->blue = b / 255.0;
  return true;
}

// "node#part": the node's index and its part's box, its edges rounded to whole pixels.
bool findArea(const Scene& scene, const std::string& where, const std::string& on, int* node,
              int area[4], std::string* error) {
  const std::size_t hash = on.find('#');
  // Without '#' the part is empty, and the check below rejects it.
  const std::string name = on.substr(0, hash),
                    part = hash == std::string::npos ? "" : on.substr(hash + 1);
  *node = -1;
  // The scene's last node is not searched, and when names repeat the later match wins.
  for (std::size_t i = 0; i + 1 < scene.nodes.size(); ++i)
    if (scene.nodes[i].name == name) *node = static_cast<int>(i);
  if (*node < 0 || part.empty()) {
    *error = where + ": \"on\" should be NODE#PART, a picture node before it and its part";
    return false;
  }
  const SceneNode& under = scene.nodes[static_cast<std::size_t>(*node)];
  if (!under.picture || !under.picture->hasPart(part)) {
    *error = where + ": node " + name + " has no picture with a part '" + part + "'";
    return false;
  }
  if (under.scale != 1) {
    *error = where + ": node " + name + " is scaled, and a strike font has one size";
    return false;
  }
  Box b;
  if (!under.picture->partBox(part, &b, error)) return false;
  // The edges are rounded on their own and the size is taken between them: x 10.4 and width 20.3
  // give left 10, right lround(30.7) = 31, width 21.
  area[0] = static_cast<int>(std::lround(b.x));
  area[1] = static_cast<int>(std::lround(b.y));
  area[2] = static_cast<int>(std::lround(b.x + b.width)) - area[0];
  area[3] = static_cast<int>(std::lround(b.y + b.height)) - area[1];
  return true;
}

}  // namespace

bool ReadLabel(const Fields& f, const std::string& path, Scene* scene, SceneNode* node,
               std::string* error) {
  auto label = std::make_shared<Label>();
  std::string font, colour = "#2b1f17", on;
  if (!f.text("text", &label->text, true, error) || !f.text("font", &font, true, error) ||
      !f.text("colour", &colour, false, error) || !f.text("on", &on, false, error))
    return false;
  if (node->picture || node->rig || !node->drawing.empty()) {
    *error = f.where() + ": a text node draws nothing else";
    return false;
  }
  if (node->scale != 1) {
    *error = f.where() + ": a text node is not scaled: its font has one size";
    return false;
  }
  if (!readColour(colour, label.get())) {
    *error = f.where() + ": \"colour\" should be #rrggbb";
    return false;
  }
  auto strike = std::make_shared<nfnt::Font>();
  // The font's path is added to the scene's files before it is loaded, so it is listed even when
  // loading fails.
  scene->files.push_back(BesideFile(path, font));
  if (!nfnt::LoadFontSource(BesideFile(path, font), strike.get(), error)) return false;
  label->font = strike;
  if (!on.empty()) {
    // "on" fills in the parent itself, so a node that already has one is refused.
    if (node->parent >= 0) {
      *error = f.where() + ": wants \"on\" or \"parent\", not both";
      return false;
    }
    int area[4];
    // findArea writes the named node's index straight into node->parent.
    if (!findArea(*scene, f.where(), on, &node->parent, area, error)) return false;
    const nfnt::TextBox box = nfnt::MeasureText(*strike, label->text);
    if (box.width() > area[2] || box.height() > area[3]) {
      *error = f.where() + ": \"" + label->text + "\" (" + std::to_string(box.width()) + " x " +
               std::to_string(box.height()) + ") does not fit in " + on + " (" +
               std::to_string(area[2]) + " x " + std::to_string(area[3]) + ")";
      return false;
    }
    nfnt::CentrePen(*strike, label->text, area[0], area[1], area[2], area[3], &label->pen_x,
                    &label->pen_y);
  }
  node->label = std::move(label);
  return true;
}

void DrawLabel(cairo_t* cr, const Label& label) {
  double x = label.pen_x, y = label.pen_y;
  // The pen is converted to device coordinates while the node's transform is still set, so the
  // label follows the node; the identity matrix then keeps each rectangle one device pixel wide.
  cairo_user_to_device(cr, &x, &y);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  // No antialiasing, and a single fill for all the ink rectangles.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(cr, label.red, label.green, label.blue);
  nfnt::ForEachInk(*label.font, label.text, static_cast<int>(std::lround(x)),
                   static_cast<int>(std::lround(y)),
                   [cr](int px, int py) { cairo_rectangle(cr, px, py, 1, 1); });
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace picture
