#pragma once

// The parts of the screen drawn on since it was last shown, as a few rectangles: enough to send
// only what changed to the display without the bookkeeping costing more than the copying saves.

#include <vector>

#include "platform/geometry.h"

namespace plat {

class DirtyRects {
 public:
  // Past this many separate rectangles they merge into one bounding box.
  static constexpr std::size_t kMaxRects = 16;

  DirtyRects() = default;
  explicit DirtyRects(Rect bounds) : bounds_(bounds) {}

  // Adds a rectangle, clipped to the bounds; one that overlaps or touches a kept one merges with
  // it.
  void add(Rect r);
  void addAll() { add(bounds_); }
  void clear() { rects_.clear(); }
  bool isEmpty() const { return rects_.empty(); }
  const std::vector<Rect>& rects() const { return rects_; }
  Rect bounds() const { return bounds_; }

 private:
  Rect bounds_;
  std::vector<Rect> rects_;
};

}  // namespace plat
