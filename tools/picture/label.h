#pragma once

// Words and letters on the art, drawn with the game's reading font exactly as the game's Text
// draws them: the strike's ink pixels in one colour at whole pixels, never scaled or smoothed, so
// a word looks the same on a prop as where the game writes it.
//
//   {"name": "word", "text": "cat", "font": "../font/label.font", "colour": "#2b1f17",
//    "on": "box#label"}
//
// "font" is a strike font source of content/font (a face and a pixel size). "on" names an earlier
// picture node and a part of its picture: the text is centred in that part's box as Text centres
// itself in a rectangle, and moves with the node. Without "on", the node's place (its path, from
// its parent's) is the pen on the baseline, as Text's x and y are. A text wider or taller than its
// part fails.

#include <cairo.h>

#include <memory>
#include <string>

namespace nfnt {
struct Font;
}

namespace picture {

class Fields;
struct Scene;
struct SceneNode;

struct Label {
  std::string text;
  std::shared_ptr<const nfnt::Font> font;
  double red = 0, green = 0, blue = 0;
  int pen_x = 0, pen_y = 0;  // from the node's place
};

// Reads a node's label fields (a node with "text"), its font and where it sits.
bool ReadLabel(const Fields& f, const std::string& path, Scene* scene, SceneNode* node,
               std::string* error);

// Draws the label with its pen at the context's (0, 0) rounded to a whole device pixel.
void DrawLabel(cairo_t* cr, const Label& label);

}  // namespace picture
