/*
 * Rectangle arithmetic in which every result without pixels collapses to OMRect::zero. A union
 * ignores empty operands, and containment checks whether adding this rectangle leaves the
 * container unchanged.
 */
#include "gfx/rect.h"

#include <algorithm>

#include "gfx/region.h"

namespace {

bool hasPixels(const OMRect& r) {
  return r.right > r.left && r.bottom > r.top;
}

}  // namespace

// Example: (0, 0, 10, 10) inset by 2, 2 becomes (2, 2, 8, 8). There is no check, so a large inset
// can leave right below left.
void OMRect::inset(int dx, int dy) {
  left += dx;
  top += dy;
  right -= dx;
  bottom -= dy;
}

// A rectangle without pixels overlaps nothing, whatever its coordinates.
bool OMRect::overlaps(const OMRect& r) const {
  if (!hasPixels(*this) || !hasPixels(r)) return false;
  return left < r.right && r.left < right && top < r.bottom && r.top < bottom;
}

bool OMRect::overlaps(const OMRegion& g) const {
  if (width() < 0 || height() < 0 || g.isEmpty()) return false;
  return g.platform().intersects(*this);
}

OMRect OMRect::operator+(const OMRect& r) const {
  if (!hasPixels(*this)) return hasPixels(r) ? r : zero;
  if (!hasPixels(r)) return *this;
  return OMRect(std::min(left, r.left), std::min(top, r.top), std::max(right, r.right),
                std::max(bottom, r.bottom));
}

OMRect OMRect::operator*(const OMRect& r) const {
  const OMRect i(std::max(left, r.left), std::max(top, r.top), std::min(right, r.right),
                 std::min(bottom, r.bottom));
  return hasPixels(i) ? i : zero;
}

OMRect& OMRect::operator*=(const OMRect& r) {
  return *this = *this * r;
}

bool OMRect::operator<=(const OMRect& r) const {
  // A rectangle inside r adds nothing to it: (2, 2, 4, 4) + (0, 0, 10, 10) gives (0, 0, 10, 10).
  return *this == r || *this + r == r;
}

bool OMRect::operator<=(const OMRegion& g) const {
  if (!overlaps(g)) return false;
  // Adding this rectangle's region to g leaves g unchanged only if every pixel of the rectangle is
  // already in g.
  return g + OMRegion(*this) == g;
}
