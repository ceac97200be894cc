/*
 * Animates one SVG item picture in one of five motions over a fixed number of frames. prepare must
 * run first: it keeps the SVG text, checks that the groups the motion needs exist and start shown
 * or hidden as required, and works out the pivot. draw then builds each frame from per-frame
 * tables. A frame is either a Cairo transform of the whole picture or a set of part changes that
 * rewrite the kept text, which is parsed and drawn anew.
 */
#include "picture/item_motion.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "picture/image.h"
#include "picture/svg_edit.h"
#include "picture/svg_picture.h"

namespace picture {
namespace {

const struct {
  const char* name;
  Motion motion;
} kMotions[] = {{"wiggle", Motion::kWiggle},
                {"bounce", Motion::kBounce},
                {"blink", Motion::kBlink},
                {"glow", Motion::kGlow},
                {"spin", Motion::kSpin}};

// Returns an empty name for a motion not in the table; the name only feeds error messages.
std::string nameOf(Motion motion) {
  for (const auto& m : kMotions)
    if (m.motion == motion) return m.name;
  return "";
}

// The frames of each kind. A value that comes back draws the same picture, which the animation
// stores once: the rocks and lifts repeat, and a lift moves the picture whole.
constexpr double kRock[kMotionFrames] = {0, 5, 9, 5, 0, -5, -9, -5, 0, 5, 0, 0};  // degrees
constexpr double kLift[kMotionFrames] = {0, 0, 8, 13, 15, 13, 8, 0, 4, 5, 3, 0};  // pixels
constexpr double kSquash[kMotionFrames] = {0, 0.12, 0, 0, 0, 0, 0, 0.12, 0, 0, 0, 0};
constexpr bool kShut[kMotionFrames] = {0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0};
constexpr bool kLit[kMotionFrames] = {0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 0};

// One turn, speeding up and slowing down; the last frame is the still again.
double spinAt(int frame) {
  // This is a smoothstep ease: at t = 0.5 the turn is 360 * 0.25 * 2 = 180 degrees. The last frame
  // would be a full 360, which looks like the still, so it returns 0 and draw makes no change
  // there.
  const double t = static_cast<double>(frame) / (kMotionFrames - 1);
  const double turn = 360 * t * t * (3 - 2 * t);
  return frame == kMotionFrames - 1 ? 0 : turn;
}

// The bottom centre of what the document draws.
bool footOf(const SvgDocument& document, double* x, double* y, std::string* error) {
  // The document's size is rounded to whole pixels, the picture is drawn on a clear surface, and
  // the half-alpha cut decides which pixels count.
  const int width = static_cast<int>(document.width() + 0.5);
  const int height = static_cast<int>(document.height() + 0.5);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  const bool ok = document.draw(cr, error);
  cairo_destroy(cr);
  const Image image = ImageFromSurface(surface);
  cairo_surface_destroy(surface);
  if (!ok) return false;
  int left = width, right = -1, bottom = -1;
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
      if (image.rgba[(static_cast<std::size_t>(row) * width + column) * 4 + 3]) {
        left = std::min(left, column);
        right = std::max(right, column);
        bottom = row;
      }
  // The foot is the middle of the drawn columns and the edge just below the lowest drawn row. For
  // example, columns 10 to 29 with last row 49 give (20, 50).
  if (right < 0) {
    *error = "the picture draws nothing";
    return false;
  }
  *x = (left + right + 1) / 2.0;
  *y = bottom + 1;
  return true;
}

}  // namespace

bool MotionNamed(const std::string& name, Motion* motion) {
  for (const auto& m : kMotions)
    if (name == m.name) {
      *motion = m.motion;
      return true;
    }
  return false;
}

bool ItemMotion::prepare(const std::string& path, Motion motion, const std::string& part,
                         std::string* error) {
  path_ = path;
  motion_ = motion;
  part_ = part;
  std::ifstream in(path, std::ios::binary);
  // The raw text is kept for draw, which rewrites it each frame; the still is parsed separately to
  // check groups and measure.
  text_.assign(std::istreambuf_iterator<char>(in), {});
  const auto still = SvgDocument::Open(path, error);
  if (!still) return false;
  width_ = static_cast<int>(still->width() + 0.5);
  height_ = static_cast<int>(still->height() + 0.5);
  const auto fail = [&](const std::string& why) {
    *error = path + ": " + why;
    return false;
  };
  // A group the motion needs, shown or hidden in the still as it should be, and (if it moves)
  // at the top of the document.
  const auto needs = [&](const std::string& id, bool hidden, bool moves) {
    if (!still->hasPart(id)) return fail(nameOf(motion) + " needs a group '" + id + "'");
    bool is_hidden = false;
    std::string unused;
    // A moving group is checked by applying a default MovePart to it and discarding the result;
    // the check fails if ChangeParts refuses it.
    if (!PartHidden(text_, id, &is_hidden, error) ||
        (moves && !ChangeParts(text_, {MovePart(id, Move{})}, &unused, error)))
      return fail(*error);
    if (is_hidden != hidden)
      return fail("the group '" + id + "' should be " + (hidden ? "hidden" : "shown") +
                  " in the still");
    return true;
  };
  Box box;
  switch (motion) {
    case Motion::kWiggle:
      // fail(*error) puts the path before footOf's error and still returns false.
      return footOf(*still, &pivot_x_, &pivot_y_, error) || fail(*error);
    case Motion::kBounce:
      if (part.empty()) return footOf(*still, &pivot_x_, &pivot_y_, error) || fail(*error);
      if (!needs(part, false, true) || !still->partBox(part, &box, error)) return false;
      // A bounced part squashes and lifts about the bottom centre of its group's box.
      pivot_x_ = box.x + box.width / 2;
      pivot_y_ = box.y + box.height;
      return true;
    case Motion::kBlink:
      return needs("eyes_open", false, false) && needs("eyes_shut", true, false);
    case Motion::kGlow:
      return needs("glow", true, false);
    case Motion::kSpin:
      if (!needs("spin", false, true) || !needs("spin_centre", false, false) ||
          !still->partBox("spin_centre", &box, error))
        return false;
      pivot_x_ = box.x + box.width / 2;
      pivot_y_ = box.y + box.height / 2;
      return true;
  }
  return fail("no such motion");
}

bool ItemMotion::draw(int frame, cairo_t* cr, std::string* error) const {
  if (frame < 0 || frame >= kMotionFrames) {
    *error = path_ + ": no frame " + std::to_string(frame);
    return false;
  }
  Move whole;
  std::vector<PartChange> changes;
  switch (motion_) {
    case Motion::kWiggle:
      whole = TurnAbout(kRock[frame], pivot_x_, pivot_y_);
      break;
    case Motion::kBounce: {
      const double squash = kSquash[frame];
      // The squash widens by half as much as it flattens: at 0.12 the picture becomes 1.06 wide
      // and 0.88 high about the foot, then rises by the lift, since y grows downwards.
      const Move hop =
          Then(ScaleAbout(1 + squash / 2, 1 - squash, pivot_x_, pivot_y_), Shift(0, -kLift[frame]));
      if (part_.empty())
        whole = hop;
      else
        changes.push_back(MovePart(part_, hop));
      break;
    }
    case Motion::kBlink:
      if (kShut[frame]) changes = {ShowPart("eyes_open", false), ShowPart("eyes_shut", true)};
      break;
    case Motion::kGlow:
      if (kLit[frame]) changes = {ShowPart("glow", true)};
      break;
    case Motion::kSpin:
      // When the turn is 0 no change is made, so the first and last frames draw the unchanged
      // still.
      if (spinAt(frame) != 0)
        changes = {MovePart("spin", TurnAbout(spinAt(frame), pivot_x_, pivot_y_))};
      break;
  }
  std::string text;
  if (!ChangeParts(text_, changes, &text, error)) {
    *error = path_ + ": " + *error;
    return false;
  }
  const auto document = SvgDocument::FromText(text, path_, error);
  if (!document) return false;
  cairo_matrix_t matrix;
  // whole carries the transform only for wiggle and whole-picture bounce; for the other motions it
  // stays default-constructed.
  cairo_matrix_init(&matrix, whole.a, whole.b, whole.c, whole.d, whole.e, whole.f);
  cairo_save(cr);
  cairo_transform(cr, &matrix);
  const bool ok = document->draw(cr, error);
  cairo_restore(cr);
  return ok;
}

}  // namespace picture
