#pragma once

#include "platform/geometry.h"

class OMRegion;

// A rectangle of pixels, y downwards: left and top are inside, right and bottom outside. Every
// operation whose result holds no pixel returns exactly OMRect::zero, (0, 0, -1, -1).
struct OMRect {
  static const OMRect zero;

  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;

  constexpr OMRect() = default;
  constexpr OMRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
  constexpr explicit OMRect(const plat::Rect& r)
      : left(r.left), top(r.top), right(r.right), bottom(r.bottom) {}

  constexpr operator plat::Rect() const { return plat::Rect{left, top, right, bottom}; }

  void set(int l, int t, int r, int b) { *this = OMRect(l, t, r, b); }
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  // Moves each edge inwards (outwards for negative values).
  void inset(int dx, int dy);

  bool operator==(const OMRect&) const = default;
  // Rectangles that only share an edge do not overlap; nor does a rectangle without pixels.
  bool overlaps(const OMRect& r) const;
  bool overlaps(const OMRegion& g) const;

  // The smallest rectangle holding both; a rectangle without pixels adds nothing.
  OMRect operator+(const OMRect& r) const;
  OMRect operator*(const OMRect& r) const;
  OMRect& operator*=(const OMRect& r);
  // Containment: every pixel of this rectangle lies in r.
  bool operator<=(const OMRect& r) const;
  // Whether the rectangle overlaps g and every pixel of it lies in g.
  bool operator<=(const OMRegion& g) const;
};

inline constexpr OMRect OMRect::zero{0, 0, -1, -1};
