#pragma once

#include "gfx/point.h"
#include "gfx/rect.h"
#include "platform/region.h"

// An arbitrary set of pixels. The operators check for empty operands and compare bounding boxes
// first, so that the common cases (empty updates, disjoint dirty areas) cost no combination.
class OMRegion {
 public:
  static const OMRegion zero;

  constexpr OMRegion() = default;
  explicit OMRegion(const OMRect& r) { set(r); }

  void set(const OMRect& r);
  // elliptic 0: the rectangle; otherwise the ellipse inscribed in it.
  void set(int left, int top, int right, int bottom, int elliptic);
  // The ellipse of that size centred on the point (halves truncated towards zero).
  void set(const OMPoint& centre, int width, int height);
  // The polygon through the points, filled by the even-odd rule.
  void set(const OMPoint* points, int count);

  // OMRect::zero for an empty region, else the bounding box.
  OMRect bounds() const;
  void bounds(OMRect& out) const { out = bounds(); }
  bool isEmpty() const;
  bool overlaps(const OMRegion& g) const;
  // Whether every pixel of this region lies in g.
  bool operator<=(const OMRegion& g) const;
  bool operator==(const OMRegion& g) const { return region_ == g.region_; }

  OMRegion& operator+=(const OMRegion& g);  // union
  OMRegion& operator-=(const OMRegion& g);  // difference
  OMRegion& operator*=(const OMRegion& g);  // intersection
  OMRegion& operator^=(const OMRegion& g);  // symmetric difference
  OMRegion operator+(const OMRegion& g) const;
  OMRegion operator-(const OMRegion& g) const;
  OMRegion operator*(const OMRegion& g) const;
  OMRegion operator^(const OMRegion& g) const;

  const plat::Region& platform() const { return region_; }

 private:
  plat::Region region_;
};

inline constexpr OMRegion OMRegion::zero{};
