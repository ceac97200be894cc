#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <vector>

#include "platform/geometry.h"

namespace plat {

enum class CombineMode { Union, Intersect, Difference, Xor };

// An arbitrary set of pixels, kept as y-x bands: each band is a run of rows [top, bottom) sharing
// the same sorted x spans, which neither overlap nor touch; bands are sorted by y, and two bands
// that touch vertically never hold the same spans. The form is therefore canonical: two regions
// are equal exactly when they hold the same pixels, and comparing them is a plain comparison.
//
// Pixel rule of the shapes: a pixel (x, y) belongs to an ellipse or a polygon when its centre
// (x + 0.5, y + 0.5) lies inside the shape; for an ellipse the boundary counts as inside, for a
// polygon (even-odd rule) a centre on a left edge is inside and one on a right edge is outside.
class Region {
 public:
  // Shapes whose points lie beyond this distance from the origin, and ellipses or polygons
  // larger than kMaxShapeSize in width or height, cannot be built: they give an empty region.
  static constexpr int kMaxCoordinate = 1 << 27;
  static constexpr int kMaxShapeSize = 1 << 15;

  constexpr Region() = default;
  explicit Region(const Rect& r) { setRect(r); }

  static Region ellipse(const Rect& box);
  static Region polygon(std::span<const Point> points);

  void setEmpty();
  // Empty when the rectangle's width or height is zero or negative.
  void setRect(const Rect& r);
  // The ellipse inscribed in the box; empty when the box is.
  void setEllipse(const Rect& box);
  // The polygon through the points (closed implicitly), filled by the even-odd rule.
  void setPolygon(std::span<const Point> points);

  // Sets this region to `a` combined with `b`; either operand may be this region itself.
  void combine(const Region& a, const Region& b, CombineMode mode);
  void unite(const Region& other) { combine(*this, other, CombineMode::Union); }
  void intersect(const Region& other) { combine(*this, other, CombineMode::Intersect); }
  void subtract(const Region& other) { combine(*this, other, CombineMode::Difference); }
  void exclusiveOr(const Region& other) { combine(*this, other, CombineMode::Xor); }

  void offset(int dx, int dy);

  bool isEmpty() const { return bands_.empty(); }
  // The smallest rectangle holding every pixel; (0, 0, 0, 0) for an empty region.
  Rect bounds() const { return box_; }
  bool contains(Point p) const;
  // Whether any pixel of the rectangle lies in the region.
  bool intersects(const Rect& r) const;

  bool operator==(const Region&) const = default;

  // Visits the region's rectangles band by band, top to bottom and left to right in each band.
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Rect;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Rect;

    Iterator() = default;
    Rect operator*() const;
    Iterator& operator++();
    Iterator operator++(int) {
      Iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const Iterator& o) const { return span_ == o.span_; }

   private:
    friend class Region;
    Iterator(const Region* region, std::size_t band, std::size_t span)
        : region_(region), band_(band), span_(span) {}

    const Region* region_ = nullptr;
    std::size_t band_ = 0;
    std::size_t span_ = 0;
  };

  Iterator begin() const { return Iterator(this, 0, 0); }
  Iterator end() const { return Iterator(this, bands_.size(), spans_.size()); }

 private:
  struct Span {
    int left;
    int right;
    bool operator==(const Span&) const = default;
  };
  // The band's spans are spans_[first, last).
  struct Band {
    int top;
    int bottom;
    std::size_t first;
    std::size_t last;
    bool operator==(const Band&) const = default;
  };
  class Builder;

  std::vector<Band> bands_;
  std::vector<Span> spans_;
  Rect box_;
};

}  // namespace plat
