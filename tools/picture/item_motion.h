#pragma once

// The short animation of a word picture when its word is completed, one of five kinds:
//   wiggle  the whole picture rocks on its foot (the bottom centre of what it draws)
//   bounce  the whole picture crouches and hops, or only a named part (a group) hops
//   blink   the group eyes_shut (hidden in the still) shows instead of eyes_open, twice
//   glow    the group glow (hidden in the still) lights up, flickers and goes out
//   spin    the group spin turns once about the centre of its circle spin_centre
// Every animation starts and ends on the still picture, so it can rest on its first frame, and
// draws at the document's place (its top-left at the context's origin) moving outside it by at
// most kMotionReach pixels.

#include <cairo.h>

#include <string>

namespace picture {

enum class Motion { kWiggle, kBounce, kBlink, kGlow, kSpin };

bool MotionNamed(const std::string& name, Motion* motion);

inline constexpr int kMotionRate = 12;  // frames a second
inline constexpr int kMotionFrames = 12;
inline constexpr int kMotionReach = 16;  // pixels

class ItemMotion {
 public:
  // The picture and its motion; `part` is the group that a bounce moves (empty: the whole
  // picture). Fails, saying why, when the document cannot be read or lacks a group the motion
  // needs, or a group that should be hidden in the still is not.
  bool prepare(const std::string& path, Motion motion, const std::string& part, std::string* error);
  // The still's size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  // One frame, 0 to kMotionFrames - 1.
  bool draw(int frame, cairo_t* cr, std::string* error) const;

 private:
  std::string path_, text_;
  Motion motion_ = Motion::kWiggle;
  std::string part_;
  int width_ = 0, height_ = 0;
  double pivot_x_ = 0, pivot_y_ = 0;  // the foot that the picture or part rocks or lands on
};

}  // namespace picture
