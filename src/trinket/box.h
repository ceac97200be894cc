#pragma once

#include "gfx/color.h"
#include "gfx/rect.h"
#include "trinket/trinket.h"

// A highlight: the outline of a rectangle in one colour, drawn one pixel outside it so that what it
// marks (a bucket, a slot, a word) stays whole inside. Its box is the rectangle grown by one pixel
// each way. It takes no clicks: a click on the outline reaches what lies under it.
class Box : public OMTrinket {
 public:
  Box(OMTrinketWindow* window, int x, int y, int width, int height, const OMColor& colour,
      int depth);

  OMScriptableObject* copy() const override;
  void trDraw() override;

 private:
  OMColor colour_;
};
