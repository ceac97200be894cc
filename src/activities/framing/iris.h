#pragma once

#include "gfx/region.h"

// A circle through which the films show their last moments, black outside it.
struct IrisCircle {
  int x = 320, y = 240;
  int radius = 400;
};

// The opening film's iris, ticks after it began: it closes over 240 ticks, drifting up and to the
// right towards the front door. It never closes past a point, however late the turn.
IrisCircle OpeningIris(long ticks);
// The closing film's iris at a position of its animation's sequence (125 to 157): it closes on the
// centre of the window.
IrisCircle ClosingIris(int position);

// Shows the game window's composed picture through a region that changes from turn to turn: what
// the last region showed and the new one does not is filled black on the screen.
class IrisView {
 public:
  IrisView();
  // The whole window at first.
  void show(const OMRegion& visible);
  static OMRegion circle(const IrisCircle& iris);
  static OMRegion wholeWindow();
  const OMRegion& last() const { return last_; }

 private:
  OMRegion last_;
};
