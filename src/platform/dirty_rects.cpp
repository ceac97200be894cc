/*
 * Keeps a short list of rectangles inside the bounds. Each added rectangle absorbs every kept
 * rectangle it touches, and once the list grows past kMaxRects it collapses to one bounding box.
 */
#include "platform/dirty_rects.h"

#include <algorithm>

namespace plat {
namespace {

Rect clipped(const Rect& r, const Rect& to) {
  return {std::max(r.left, to.left), std::max(r.top, to.top), std::min(r.right, to.right),
          std::min(r.bottom, to.bottom)};
}

// Uses <= so rectangles that only share an edge count as touching and merge: {0,0,10,10} and
// {10,0,20,10} become {0,0,20,10}.
bool touches(const Rect& a, const Rect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

Rect unite(const Rect& a, const Rect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace

void DirtyRects::add(Rect r) {
  r = clipped(r, bounds_);
  if (r.isEmpty()) return;
  // A merge can make the grown rectangle touch others kept before it, so look again until none.
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = rects_.begin(); it != rects_.end(); ++it)
      if (touches(*it, r)) {
        r = unite(*it, r);
        // Erasing invalidates the iterator, so the scan breaks here and the outer loop starts
        // again with the grown rectangle.
        rects_.erase(it);
        merged = true;
        break;
      }
  }
  rects_.push_back(r);
  // Collapsing keeps the list at most kMaxRects long, at the cost of covering undrawn area.
  if (rects_.size() > kMaxRects) {
    Rect all = rects_.front();
    for (const Rect& k : rects_) all = unite(all, k);
    rects_.assign(1, all);
  }
}

}  // namespace plat
