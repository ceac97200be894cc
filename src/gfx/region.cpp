/*
 * Treats a platform region as a set of pixels built from a rectangle, an ellipse or a polygon, and
 * combines regions by union, difference, intersection and symmetric difference. Each combining
 * operator first settles empty operands, identical regions and operands whose bounding boxes do
 * not meet. Only otherwise does it ask the platform region to combine. The value operators copy
 * the left operand and apply the matching compound operator, so both forms give the same pixels.
 */
#include "gfx/region.h"

#include <vector>

namespace {

// Whether a's bounding box meets any pixel of b: the cheap test before a combination.
bool touches(const OMRegion& a, const OMRegion& b) {
  return a.bounds().overlaps(b);
}

}  // namespace

void OMRegion::set(const OMRect& r) {
  region_.setRect(r);
}

void OMRegion::set(int left, int top, int right, int bottom, int elliptic) {
  const plat::Rect box{left, top, right, bottom};
  if (elliptic == 0) {
    region_.setRect(box);
  } else {
    region_.setEllipse(box);
  }
}

void OMRegion::set(const OMPoint& centre, int width, int height) {
  // Odd sizes put the spare pixel on the right and bottom: centre (10, 10) with width 5 gives left
  // 8 and right 13.
  const int left = centre.x - width / 2;
  const int top = centre.y - height / 2;
  region_.setEllipse(plat::Rect{left, top, left + width, top + height});
}

void OMRegion::set(const OMPoint* points, int count) {
  // A null array or a count of zero or less yields an empty region rather than a degenerate
  // polygon.
  if (points == nullptr || count <= 0) {
    region_.setEmpty();
    return;
  }
  const std::vector<plat::Point> corners(points, points + count);
  region_.setPolygon(corners);
}

OMRect OMRegion::bounds() const {
  // An empty region reports OMRect::zero, whatever box the platform region would give.
  return isEmpty() ? OMRect::zero : OMRect(region_.bounds());
}

// The platform region's form is canonical, so being equal to zero is being empty.
bool OMRegion::isEmpty() const {
  return this == &zero || region_.isEmpty();
}

bool OMRegion::overlaps(const OMRegion& g) const {
  // The tests run cheapest first: emptiness, then identity, then bounding boxes, and a real
  // intersection only when the boxes meet.
  if (isEmpty() || g.isEmpty()) return false;
  if (this == &g) return true;
  if (!touches(*this, g)) return false;
  return !(*this * g).isEmpty();
}

bool OMRegion::operator<=(const OMRegion& g) const {
  // Box containment only rejects early; the union test decides, since g comes out unchanged only
  // if this adds no pixel outside it.
  if (!(bounds() <= g.bounds())) return false;
  return *this + g == g;
}

OMRegion& OMRegion::operator+=(const OMRegion& g) {
  if (isEmpty()) {
    if (!g.isEmpty()) region_ = g.region_;
  } else if (!g.isEmpty()) {
    region_.unite(g.region_);
  }
  return *this;
}

OMRegion& OMRegion::operator-=(const OMRegion& g) {
  if (isEmpty() || g.isEmpty() || !touches(*this, g)) return *this;
  // Equal regions cancel to empty without a platform subtraction.
  if (*this == g) {
    region_.setEmpty();
  } else {
    region_.subtract(g.region_);
  }
  return *this;
}

OMRegion& OMRegion::operator*=(const OMRegion& g) {
  if (isEmpty() || g.isEmpty() || !touches(*this, g)) {
    region_.setEmpty();
  } else {
    region_.intersect(g.region_);
  }
  return *this;
}

OMRegion& OMRegion::operator^=(const OMRegion& g) {
  // When the boxes do not meet, the symmetric difference is the union.
  if (!touches(*this, g)) return *this += g;
  if (*this == g) {
    region_.setEmpty();
  } else {
    region_.exclusiveOr(g.region_);
  }
  return *this;
}

OMRegion OMRegion::operator+(const OMRegion& g) const {
  OMRegion result(*this);
  result += g;
  return result;
}

OMRegion OMRegion::operator-(const OMRegion& g) const {
  OMRegion result(*this);
  result -= g;
  return result;
}

OMRegion OMRegion::operator*(const OMRegion& g) const {
  // Disjoint boxes give an empty region without copying the left operand.
  if (!touches(*this, g)) return OMRegion();
  OMRegion result(*this);
  result *= g;
  return result;
}

OMRegion OMRegion::operator^(const OMRegion& g) const {
  if (!touches(*this, g)) return *this + g;
  OMRegion result(*this);
  result ^= g;
  return result;
}
