/*
 * Tests the banded rectangle region against a brute-force pixel model over the square [-24, 56) on
 * both axes. Random rectangles, ellipses and polygons drawn in [0, 24) are combined, and each
 * result must match the model pixel for pixel, have the model's bounding box and be in canonical
 * band form; contains, intersects and offset are checked the same way. Fixed seeds make every run
 * draw the same shapes, and each loop stops at its first failure so one bad case does not flood
 * the output. Table tests then fix exact rectangle lists for ellipses, polygons, band order, empty
 * input and very large coordinates.
 */
#include "platform/region.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace plat {
namespace {

using i64 = std::int64_t;

// A brute-force pixel set over a small window, the model the banded region must agree with.
class Pixels {
 public:
  static constexpr int kMin = -24;
  static constexpr int kMax = 56;
  // 80 pixels a side: shapes in [0, 24) shifted by at most 20 either way stay in [-20, 44), well
  // inside the window.
  static constexpr int kSize = kMax - kMin;

  Pixels() : bits_(kSize * kSize, false) {}

  // Reading outside the window gives false, so shifted lookups need no bounds of their own; put
  // has no such check.
  bool at(int x, int y) const { return inWindow(x, y) && bits_[index(x, y)]; }
  void put(int x, int y, bool on) { bits_[index(x, y)] = on; }
  static bool inWindow(int x, int y) { return x >= kMin && x < kMax && y >= kMin && y < kMax; }

  // Builds a model by asking the predicate once for each pixel of the window.
  template <class F>
  static Pixels where(F inside) {
    Pixels p;
    for (int y = kMin; y < kMax; ++y) {
      for (int x = kMin; x < kMax; ++x) p.put(x, y, inside(x, y));
    }
    return p;
  }

  // The pixels of a region; every rectangle must lie inside the window.
  static Pixels of(const Region& r) {
    Pixels p;
    for (const Rect& rect : r) {
      EXPECT_TRUE(inWindow(rect.left, rect.top) && inWindow(rect.right - 1, rect.bottom - 1))
          << "rectangle outside the model's window";
      for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) p.put(x, y, true);
      }
    }
    return p;
  }

  Rect box() const {
    // The box starts inverted so the first pixel found sets all four sides; with no pixels it is
    // the empty Rect.
    Rect b{kMax, kMax, kMin, kMin};
    bool any = false;
    for (int y = kMin; y < kMax; ++y) {
      for (int x = kMin; x < kMax; ++x) {
        if (!at(x, y)) continue;
        any = true;
        b = Rect{std::min(b.left, x), std::min(b.top, y), std::max(b.right, x + 1),
                 std::max(b.bottom, y + 1)};
      }
    }
    return any ? b : Rect{};
  }

  bool operator==(const Pixels&) const = default;

 private:
  // Row-major from the window's corner: (-24, -24) is 0 and (55, 55) is 6399.
  static std::size_t index(int x, int y) { return (y - kMin) * kSize + (x - kMin); }
  std::vector<bool> bits_;
};

Pixels modelRect(const Rect& r) {
  return Pixels::where(
      [&](int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
}

// A pixel is in when its centre satisfies the ellipse equation, in doubled integer coordinates.
Pixels modelEllipse(const Rect& b) {
  if (b.isEmpty()) return Pixels();
  // 64-bit products keep the squared terms from overflowing.
  const i64 w = b.width(), h = b.height();
  return Pixels::where([&](int x, int y) {
    // Doubling puts the pixel centre at 2x + 1 and the box centre at left + right, so everything
    // stays integer. For the circle of five, (8, 8) gives dx = dy = -4 and 400 + 400 > 625, so the
    // corner is out.
    const i64 dx = 2 * i64{x} + 1 - b.left - b.right;
    const i64 dy = 2 * i64{y} + 1 - b.top - b.bottom;
    return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
  });
}

// Even-odd test of the pixel centre: count the edges crossing its row at or left of it.
Pixels modelPolygon(const std::vector<Point>& pts) {
  return Pixels::where([&](int x, int y) {
    bool in = false;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      Point p = pts[i], q = pts[(i + 1) % pts.size()];
      // With p the lower end, an edge counts only when the row's centre line lies strictly between
      // its ends, so horizontal edges never count.
      if (p.y > q.y) std::swap(p, q);
      if (!(2 * p.y < 2 * y + 1 && 2 * y + 1 < 2 * q.y)) continue;
      const i64 d = q.y - p.y;
      // The edge crosses the centre line at p.x + (y + 0.5 - p.y)(q.x - p.x) / d; this compares it
      // with the pixel centre, both doubled and multiplied by d, which is positive. A crossing
      // exactly at the centre counts, as in the right triangle, where (2, 1) is crossed at 2.5
      // twice and so is out.
      if (2 * i64{p.x} * d + (2 * i64{y} + 1 - 2 * p.y) * (q.x - p.x) <= (2 * i64{x} + 1) * d) {
        in = !in;
      }
    }
    return in;
  });
}

Pixels modelCombine(const Pixels& a, const Pixels& b, CombineMode mode) {
  return Pixels::where([&](int x, int y) {
    const bool pa = a.at(x, y), pb = b.at(x, y);
    switch (mode) {
      case CombineMode::Union:
        return pa || pb;
      case CombineMode::Intersect:
        return pa && pb;
      case CombineMode::Difference:
        return pa && !pb;
      case CombineMode::Xor:
        return pa != pb;
    }
    // Reached only for a value outside the four modes.
    return false;
  });
}

// The canonical form, read back through the rectangles: bands sorted and disjoint, spans sorted,
// neither overlapping nor touching, and no two touching bands with the same spans.
void expectCanonical(const Region& r) {
  std::vector<std::vector<Rect>> bands;
  for (const Rect& rect : r) {
    ASSERT_FALSE(rect.isEmpty());
    // A new top starts a new band, and it must begin at or below the previous band's bottom.
    if (bands.empty() || bands.back()[0].top != rect.top) {
      if (!bands.empty()) {
        ASSERT_LE(bands.back()[0].bottom, rect.top) << "bands overlap or are out of order";
      }
      bands.push_back({rect});
      continue;
    }
    // All spans in a band share one height.
    ASSERT_EQ(bands.back().back().bottom, rect.bottom) << "band with two heights";
    // Strictly less than: spans that touch, with right equal to the next left, should have been
    // joined into one.
    ASSERT_LT(bands.back().back().right, rect.left) << "spans touch, overlap or are unsorted";
    bands.back().push_back(rect);
  }
  for (std::size_t i = 1; i < bands.size(); ++i) {
    // Only bands that meet with no gap must differ in their spans.
    if (bands[i - 1][0].bottom != bands[i][0].top) continue;
    bool same = bands[i - 1].size() == bands[i].size();
    for (std::size_t j = 0; same && j < bands[i].size(); ++j) {
      same = bands[i - 1][j].left == bands[i][j].left && bands[i - 1][j].right == bands[i][j].right;
    }
    EXPECT_FALSE(same) << "touching bands with the same spans were not merged";
  }
}

// A shape with its model, drawn at random inside [0, 24) so that the window has room to spare.
struct Shape {
  Region region;
  Pixels pixels;
  std::string what;
};

Shape randomShape(std::mt19937& rng) {
  auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Shape s;
  // Kinds 0 and 1 draw a rectangle, 2 and 3 an ellipse, 4 and 5 a polygon, a third each.
  const int kind = coord(0, 5);
  if (kind <= 1) {
    // Rectangles, including some with no area.
    const Rect r{coord(0, 20), coord(0, 20), coord(0, 24), coord(0, 24)};
    s.region = Region(r);
    s.pixels = modelRect(r);
    s.what = "rect";
  } else if (kind <= 3) {
    const Rect b{coord(0, 16), coord(0, 16), coord(0, 24), coord(0, 24)};
    s.region = Region::ellipse(b);
    s.pixels = modelEllipse(b);
    s.what = "ellipse";
  } else {
    std::vector<Point> pts(coord(3, 7));
    for (Point& p : pts) p = Point{coord(0, 24), coord(0, 24)};
    s.region = Region::polygon(pts);
    s.pixels = modelPolygon(pts);
    s.what = "polygon";
  }
  return s;
}

// Several shapes merged, so that the operands have many bands and spans.
Shape randomRegion(std::mt19937& rng) {
  Shape s = randomShape(rng);
  const int extra = std::uniform_int_distribution<int>(0, 3)(rng);
  for (int i = 0; i < extra; ++i) {
    Shape t = randomShape(rng);
    const auto mode = static_cast<CombineMode>(std::uniform_int_distribution<int>(0, 3)(rng));
    // The region is both operand and destination, combined in place.
    s.region.combine(s.region, t.region, mode);
    s.pixels = modelCombine(s.pixels, t.pixels, mode);
    s.what += " op" + std::to_string(static_cast<int>(mode)) + " " + t.what;
  }
  return s;
}

void expectMatches(const Region& r, const Pixels& model) {
  expectCanonical(r);
  EXPECT_EQ(Pixels::of(r), model);
  // The region's bounds must equal the tightest box around the model's pixels.
  EXPECT_EQ(r.bounds(), model.box());
  EXPECT_EQ(r.isEmpty(), model.box().isEmpty());
}

TEST(RegionTest, ShapesMatchTheirPixelRules) {
  std::mt19937 rng(7);
  for (int i = 0; i < 400; ++i) {
    const Shape s = randomShape(rng);
    SCOPED_TRACE(s.what + " #" + std::to_string(i));
    expectMatches(s.region, s.pixels);
    // Stops at the first failing shape.
    if (HasFailure()) return;
  }
}

TEST(RegionTest, CombineMatchesThePixelModel) {
  const CombineMode modes[] = {CombineMode::Union, CombineMode::Intersect, CombineMode::Difference,
                               CombineMode::Xor};
  std::mt19937 rng(2024);
  for (int i = 0; i < 300; ++i) {
    const Shape a = randomRegion(rng);
    const Shape b = randomRegion(rng);
    for (CombineMode mode : modes) {
      SCOPED_TRACE("case " + std::to_string(i) + " mode " + std::to_string(int(mode)) + ": " +
                   a.what + " with " + b.what);
      const Pixels want = modelCombine(a.pixels, b.pixels, mode);
      Region r;
      r.combine(a.region, b.region, mode);
      expectMatches(r, want);
      // Either operand may be the destination.
      Region left = a.region;
      left.combine(left, b.region, mode);
      EXPECT_EQ(left, r);
      Region right = b.region;
      right.combine(a.region, right, mode);
      EXPECT_EQ(right, r);
      if (HasFailure()) return;
    }
  }
}

TEST(RegionTest, QueriesMatchThePixelModel) {
  std::mt19937 rng(99);
  auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int i = 0; i < 200; ++i) {
    const Shape s = randomRegion(rng);
    SCOPED_TRACE(s.what + " #" + std::to_string(i));
    // The scan reaches two pixels past the drawing area on each side.
    for (int y = -2; y < 27; ++y) {
      for (int x = -2; x < 27; ++x) ASSERT_EQ(s.region.contains(Point{x, y}), s.pixels.at(x, y));
    }
    for (int k = 0; k < 40; ++k) {
      // Probes may have no area, and then any stays false, so intersects must report false.
      const Rect probe{coord(-4, 26), coord(-4, 26), coord(-4, 30), coord(-4, 30)};
      bool any = false;
      for (int y = probe.top; y < probe.bottom; ++y) {
        for (int x = probe.left; x < probe.right; ++x) any = any || s.pixels.at(x, y);
      }
      ASSERT_EQ(s.region.intersects(probe), any)
          << probe.left << "," << probe.top << "," << probe.right << "," << probe.bottom;
    }
    const int dx = coord(-20, 20), dy = coord(-20, 20);
    Region moved = s.region;
    moved.offset(dx, dy);
    // A pixel of the moved region is in when the original held the pixel dx, dy back.
    expectMatches(moved, Pixels::where([&](int x, int y) { return s.pixels.at(x - dx, y - dy); }));
    if (HasFailure()) return;
  }
}

// Equal pixel sets compare equal however they were built, which needs every union to end in the
// same canonical form.
TEST(RegionTest, EqualPixelSetsHaveEqualRegions) {
  struct Case {
    const char* what;
    std::vector<Rect> one;  // each list united in its order
    std::vector<Rect> other;
  };
  const Case cases[] = {
      {"stacked halves", {{0, 0, 4, 2}, {0, 2, 4, 4}}, {{0, 0, 4, 4}}},
      {"side by side halves", {{2, 0, 4, 4}, {0, 0, 2, 4}}, {{0, 0, 4, 4}}},
      {"rows one by one", {{0, 3, 5, 4}, {0, 0, 5, 1}, {0, 2, 5, 3}, {0, 1, 5, 2}}, {{0, 0, 5, 4}}},
      {"cross under a square",
       {{0, 1, 6, 3}, {1, 0, 3, 6}, {0, 0, 6, 6}, {2, 2, 9, 9}},
       {{2, 2, 9, 9}, {0, 0, 6, 6}}},
      {"quadrants", {{0, 0, 3, 3}, {3, 3, 6, 6}, {3, 0, 6, 3}, {0, 3, 3, 6}}, {{0, 0, 6, 6}}},
  };
  auto unite = [](const std::vector<Rect>& rects) {
    Region r;
    for (const Rect& rect : rects) r.unite(Region(rect));
    return r;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(unite(c.one), unite(c.other));
  }
}

TEST(RegionTest, RectanglesComeOutBandByBand) {
  Region r(Rect{0, 0, 2, 2});
  r.unite(Region(Rect{4, 1, 6, 3}));
  // Bands run [0, 1) with one span, [1, 2) with two spans and [2, 3) with one, listed top to
  // bottom and left to right.
  const std::vector<Rect> want = {{0, 0, 2, 1}, {0, 1, 2, 2}, {4, 1, 6, 2}, {4, 2, 6, 3}};
  EXPECT_EQ(std::vector<Rect>(r.begin(), r.end()), want);
  EXPECT_EQ(r.bounds(), (Rect{0, 0, 6, 3}));
}

TEST(RegionTest, EmptyRegions) {
  // Zero width, zero height, then inverted edges.
  const Rect noArea[] = {{0, 0, 0, 5}, {0, 0, 5, 0}, {5, 5, 2, 9}, {0, 0, -1, -1}};
  for (const Rect& r : noArea) {
    EXPECT_TRUE(Region(r).isEmpty());
    EXPECT_TRUE(Region::ellipse(r).isEmpty());
    EXPECT_EQ(Region(r), Region());
  }
  const Region empty;
  EXPECT_EQ(empty.bounds(), Rect{});
  EXPECT_EQ(empty.begin(), empty.end());
  EXPECT_FALSE(empty.contains(Point{0, 0}));
  EXPECT_FALSE(empty.intersects(Rect{-100, -100, 100, 100}));
  // A rectangle without pixels meets nothing, not even inside a region.
  EXPECT_FALSE(Region(Rect{0, 0, 10, 10}).intersects(Rect{5, 5, 5, 8}));
  Region moved = empty;
  moved.offset(3, 4);
  EXPECT_EQ(moved.bounds(), Rect{});
}

TEST(RegionTest, LargeRectanglesKeepExactEdges) {
  // The width, 4,000,000,000, is more than an int holds, yet the hole and the edges must stay
  // exact.
  const int big = 2'000'000'000;
  Region r(Rect{-big, -big, big, big});
  r.subtract(Region(Rect{0, 0, 1, 1}));
  EXPECT_FALSE(r.contains(Point{0, 0}));
  EXPECT_TRUE(r.contains(Point{-big, big - 1}));
  EXPECT_EQ(r.bounds(), (Rect{-big, -big, big, big}));
  EXPECT_TRUE(r.intersects(Rect{big - 1, 0, big, 1}));
}

TEST(RegionTest, EllipseCases) {
  struct Case {
    const char* what;
    Rect box;
    std::vector<Rect> rects;
  };
  // In the flat case the end pixels fall out: (0, 0) gives 81 · 4 + 1 · 100 = 424 > 400, while (1,
  // 0) gives 296.
  const Case cases[] = {
      {"one pixel", {3, 4, 4, 5}, {{3, 4, 4, 5}}},
      {"circle of five", {8, 8, 13, 13}, {{9, 8, 12, 9}, {8, 9, 13, 12}, {9, 12, 12, 13}}},
      {"flat", {0, 0, 10, 2}, {{1, 0, 9, 2}}},
      {"tall, off the origin", {-3, -10, -1, 0}, {{-3, -9, -1, -1}}},
      {"three by three is full", {0, 0, 3, 3}, {{0, 0, 3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Region r = Region::ellipse(c.box);
    EXPECT_EQ(std::vector<Rect>(r.begin(), r.end()), c.rects);
  }
  // Too large to build.
  const int size = Region::kMaxShapeSize + 1;
  EXPECT_TRUE(Region::ellipse(Rect{0, 0, size, 10}).isEmpty());
  EXPECT_FALSE(Region::ellipse(Rect{0, 0, size - 1, 10}).isEmpty());
  EXPECT_TRUE(
      Region::ellipse(Rect{Region::kMaxCoordinate, 0, Region::kMaxCoordinate + 5, 5}).isEmpty());
}

TEST(RegionTest, PolygonCases) {
  struct Case {
    const char* what;
    std::vector<Point> points;
    Region want;
  };
  // The ring is a 6 by 6 square without its 2 by 2 middle, and the triangle's rows hold three, two
  // and one pixels.
  Region ring(Rect{0, 0, 6, 6});
  ring.subtract(Region(Rect{2, 2, 4, 4}));
  Region triangle(Rect{0, 0, 3, 1});
  triangle.unite(Region(Rect{0, 1, 2, 2}));
  triangle.unite(Region(Rect{0, 2, 1, 3}));
  const Case cases[] = {
      {"rectangle", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, Region(Rect{0, 0, 4, 3})},
      {"rectangle, other way round", {{0, 3}, {4, 3}, {4, 0}, {0, 0}}, Region(Rect{0, 0, 4, 3})},
      {"right triangle", {{0, 0}, {4, 0}, {0, 4}}, triangle},
      {"square with a hole, traced as one path",
       {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {2, 2}, {2, 4}, {4, 4}, {4, 2}, {2, 2}},
       ring},
      {"two points", {{0, 0}, {5, 5}}, Region()},
      {"collinear", {{0, 0}, {2, 2}, {5, 5}}, Region()},
      {"no points", {}, Region()},
      {"beyond the coordinate limit", {{0, 0}, {Region::kMaxCoordinate + 1, 0}, {0, 4}}, Region()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Region::polygon(c.points), c.want);
  }
}

TEST(RegionTest, EvenOddRuleLeavesOverlapsOut) {
  // Two squares traced as one path overlap in (2, 2, 4, 4), which is crossed twice and so out.
  const std::vector<Point> twoSquares = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0},
                                         {2, 2}, {6, 2}, {6, 6}, {2, 6}, {2, 2}};
  Region want(Rect{0, 0, 4, 4});
  want.exclusiveOr(Region(Rect{2, 2, 6, 6}));
  EXPECT_EQ(Region::polygon(twoSquares), want);
}

}  // namespace
}  // namespace plat
