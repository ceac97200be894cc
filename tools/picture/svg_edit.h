#pragma once

// Changes to an SVG document's text that make librsvg draw a part (an element with an id) shown,
// hidden or moved. librsvg draws a document as it is written, so an animation of a picture's
// parts in their drawing order (blades under a fan's cage, eyes over a face) is drawn from changed
// copies of the document.

#include <string>
#include <vector>

namespace picture {

// An affine move [a b c d e f] as SVG writes it: x' = a x + c y + e, y' = b x + d y + f.
struct Move {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};
// About the point (x, y): a turn by `degrees` (clockwise on screen), a scale.
Move TurnAbout(double degrees, double x, double y);
Move ScaleAbout(double sx, double sy, double x, double y);
Move Shift(double dx, double dy);
// `first` then `then`.
Move Then(const Move& first, const Move& then);

enum class Shown { kAsWritten, kShown, kHidden };

struct PartChange {
  std::string id;
  Shown shown = Shown::kAsWritten;
  // Made before the part's own transform, in the document's user units: a moved part stands at
  // the top of the document, where those are its parent's.
  Move move;
  bool moved = false;
};

PartChange ShowPart(const std::string& id, bool shown);
PartChange MovePart(const std::string& id, const Move& move);

// The text with each part changed: fails naming a part the text lacks, or a moved part that is
// not at the top of the document.
bool ChangeParts(const std::string& text, const std::vector<PartChange>& changes, std::string* out,
                 std::string* error);
// Whether the part's own tag hides it (display none, as an attribute or in its style).
bool PartHidden(const std::string& text, const std::string& id, bool* hidden, std::string* error);

}  // namespace picture
