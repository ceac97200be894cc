/*
 * Checks the geometry and colour value types: OMRect intersection (*), bounding union (+),
 * containment (<=), overlap and inset; OMRegion building, set operators and subset tests; and how
 * an OMColor's index picks its kind. Most tests are tables whose cases are labelled through
 * SCOPED_TRACE, with show turning a rectangle into text. The region operators are checked against
 * plat::Region::combine over every pair from a fixed set. lShape gives a region whose box holds
 * pixels it lacks, so pixel answers can be told apart from box answers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "gfx/color.h"
#include "gfx/point.h"
#include "gfx/rect.h"
#include "gfx/region.h"

namespace {

std::string show(const OMRect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

OMRegion regionOf(const OMRect& r) {
  return OMRegion(r);
}

// (0, 0, 10, 10) without its lower right quarter: its box holds pixels that it does not.
OMRegion lShape() {
  // Right and bottom are exclusive, since rectangles sharing an edge meet in nothing. The cut
  // therefore removes x and y 5 to 9 and leaves 75 of the box's 100 pixels. The bounds stay (0, 0,
  // 10, 10) because pixels (9, 0) and (0, 9) remain.
  return regionOf({0, 0, 10, 10}) - regionOf({5, 5, 10, 10});
}

TEST(OMRectTest, EmptyAndConversions) {
  EXPECT_EQ(OMRect(), OMRect::zero);
  // The empty value is (0, 0, -1, -1), and the tables below expect every pixel-less result to come
  // back as exactly this value.
  EXPECT_EQ(OMRect::zero, OMRect(0, 0, -1, -1));
  const OMRect r(-3, 4, 7, 12);
  const plat::Rect p = r;
  EXPECT_EQ(p, (plat::Rect{-3, 4, 7, 12}));
  EXPECT_EQ(OMRect(p), r);
  // Width and height are right minus left and bottom minus top: 7 - (-3) = 10 and 12 - 4 = 8.
  EXPECT_EQ(r.width(), 10);
  EXPECT_EQ(r.height(), 8);
  const plat::Point pt = OMPoint(5, -6);
  EXPECT_EQ(OMPoint(pt), OMPoint(5, -6));
}

TEST(OMRectTest, Inset) {
  OMRect r(0, 0, 10, 10);
  // inset(dx, dy) moves left and right inwards by dx and top and bottom by dy, giving (0 + 2, 0 +
  // 3, 10 - 2, 10 - 3). Negative amounts grow it: (2 - 4, 3 - 1, 8 + 4, 7 + 1).
  r.inset(2, 3);
  EXPECT_EQ(r, OMRect(2, 3, 8, 7));
  r.inset(-4, -1);
  EXPECT_EQ(r, OMRect(-2, 2, 12, 8));
}

TEST(OMRectTest, OverlapAndIntersection) {
  struct Case {
    OMRect a, b;
    OMRect meet;  // a * b; overlapping exactly when it is not zero
  };
  // A one-column overlap such as x 9 to 10 is still a meet, while a shared edge is not. Zero-width
  // (3, 3, 3, 8) and inverted (6, 6, 2, 2) rectangles count as empty even where they lie inside
  // the other.
  const Case cases[] = {
      {{0, 0, 10, 10}, {10, 0, 20, 10}, OMRect::zero},  // share the right edge
      {{0, 0, 10, 10}, {9, 0, 20, 10}, {9, 0, 10, 10}},
      {{0, 0, 10, 10}, {0, 10, 10, 20}, OMRect::zero},  // share the bottom edge
      {{0, 0, 10, 10}, {30, 30, 40, 40}, OMRect::zero},
      {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
      {{-8, -8, -2, -2}, {-5, -20, 0, -4}, {-5, -8, -2, -4}},
      // Rectangles without pixels meet nothing, wherever they lie.
      {OMRect::zero, {-5, -5, 5, 5}, OMRect::zero},
      {{3, 3, 3, 8}, {0, 0, 10, 10}, OMRect::zero},
      {{0, 0, 10, 10}, {6, 6, 2, 2}, OMRect::zero},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.a) + " with " + show(c.b));
    // Each case is checked in both orders and through *=, and overlaps must agree with the meet
    // being non-zero, so the paths cannot drift apart.
    EXPECT_EQ(c.a * c.b, c.meet);
    EXPECT_EQ(c.b * c.a, c.meet);
    OMRect m = c.a;
    m *= c.b;
    EXPECT_EQ(m, c.meet);
    EXPECT_EQ(c.a.overlaps(c.b), c.meet != OMRect::zero);
    EXPECT_EQ(c.b.overlaps(c.a), c.meet != OMRect::zero);
  }
}

TEST(OMRectTest, UnionBox) {
  struct Case {
    OMRect a, b, box;
  };
  // The box takes the least left and top and the greatest right and bottom, so (0, 0, 2, 2) + (5,
  // 6, 7, 8) = (0, 0, 7, 8). An operand without pixels is ignored, and two of them give zero.
  const Case cases[] = {
      {OMRect::zero, {-20, -15, -10, -5}, {-20, -15, -10, -5}},
      {{-20, -15, -10, -5}, OMRect::zero, {-20, -15, -10, -5}},
      {{0, 0, 2, 2}, {5, 6, 7, 8}, {0, 0, 7, 8}},
      {{0, 0, 10, 10}, {2, 2, 4, 4}, {0, 0, 10, 10}},
      {{5, 5, 5, 20}, {0, 0, 2, 2}, {0, 0, 2, 2}},  // no pixels: adds nothing
      {{5, 5, 5, 20}, {7, 7, 1, 1}, OMRect::zero},
      {OMRect::zero, OMRect::zero, OMRect::zero},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.a) + " + " + show(c.b));
    EXPECT_EQ(c.a + c.b, c.box);
  }
}

TEST(OMRectTest, Containment) {
  struct Case {
    OMRect a, b;
    bool inside;
  };
  // The empty rectangle is inside every rectangle, a non-empty one is not inside the empty one,
  // and a rectangle is inside itself.
  const Case cases[] = {
      {{2, 2, 5, 5}, {0, 0, 10, 10}, true},   {{0, 0, 10, 10}, {0, 0, 10, 10}, true},
      {{5, 5, 12, 8}, {0, 0, 10, 10}, false}, {{0, 0, 10, 10}, {2, 2, 5, 5}, false},
      {OMRect::zero, {0, 0, 10, 10}, true},   {{0, 0, 10, 10}, OMRect::zero, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.a) + " <= " + show(c.b));
    EXPECT_EQ(c.a <= c.b, c.inside);
  }
}

TEST(OMRectTest, AgainstARegion) {
  struct Case {
    OMRect r;
    bool overlaps, inside;
  };
  const OMRegion l = lShape();
  // (0, 0, 10, 5) covers only the full rows 0 to 4, so it is inside the L. (4, 4, 7, 7) reaches
  // into the removed corner, so it overlaps without being inside. (-5, -5, 0, 20) ends at an
  // exclusive x of 0, so it touches nothing.
  const Case cases[] = {
      {{1, 1, 4, 4}, true, true},      {{0, 0, 10, 5}, true, true},
      {{4, 4, 7, 7}, true, false},     {{6, 6, 9, 9}, false, false},  // in the box, not the shape
      {{-5, -5, 0, 20}, false, false}, {{3, 3, 3, 8}, false, false},  // no pixels
      {OMRect::zero, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.r));
    EXPECT_EQ(c.r.overlaps(l), c.overlaps);
    EXPECT_EQ(c.r <= l, c.inside);
    EXPECT_FALSE(c.r.overlaps(OMRegion::zero));
  }
}

TEST(OMRegionTest, EmptyRegion) {
  const OMRegion empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_TRUE(OMRegion::zero.isEmpty());
  EXPECT_EQ(empty, OMRegion::zero);
  EXPECT_EQ(empty.bounds(), OMRect::zero);
  OMRect out(1, 2, 3, 4);
  // The out-parameter form overwrites what the rectangle held, here (1, 2, 3, 4), with zero.
  empty.bounds(out);
  EXPECT_EQ(out, OMRect::zero);
  OMRegion r;
  r.set(OMRect(5, 5, 5, 9));
  EXPECT_EQ(r, OMRegion::zero);
  // Empty regions overlap nothing, themselves included.
  EXPECT_FALSE(OMRegion::zero.overlaps(OMRegion::zero));
  EXPECT_FALSE(empty.overlaps(lShape()));
  const OMRegion l = lShape();
  EXPECT_TRUE(l.overlaps(l));
}

TEST(OMRegionTest, ShapesAndTheirBoxes) {
  OMRegion r;
  // Bounds are the centre less half the size, then that corner plus the full size: 10 - 5 / 2 = 8
  // and 8 + 5 = 13. The second call gives -10 - 2 = -12 both ways, then -12 + 5 = -7 and -12 + 4 =
  // -8.
  r.set(OMPoint(10, 10), 5, 5);
  EXPECT_EQ(r.bounds(), OMRect(8, 8, 13, 13));
  EXPECT_FALSE(r.platform().contains(plat::Point{8, 8}));  // a corner outside the ellipse
  r.set(OMPoint(-10, -10), 5, 4);                          // halves truncate towards zero
  EXPECT_EQ(r.bounds(), OMRect(-12, -12, -7, -8));

  OMRegion box;
  // The fifth argument picks the shape: 0 gives the plain rectangle and 1 the region
  // plat::Region::ellipse makes for the same corners.
  box.set(1, 2, 30, 20, 0);
  EXPECT_EQ(box, regionOf({1, 2, 30, 20}));
  OMRegion oval;
  oval.set(1, 2, 30, 20, 1);
  EXPECT_EQ(oval.platform(), plat::Region::ellipse(plat::Rect{1, 2, 30, 20}));

  const OMPoint corners[] = {{0, 0}, {6, 0}, {6, 4}, {0, 4}};
  OMRegion poly;
  // Four corners tracing (0, 0) to (6, 4) fill exactly that rectangle. A count of zero or a null
  // corner list leaves the region empty.
  poly.set(corners, 4);
  EXPECT_EQ(poly, regionOf({0, 0, 6, 4}));
  poly.set(corners, 0);
  EXPECT_TRUE(poly.isEmpty());
  poly.set(nullptr, 3);
  EXPECT_TRUE(poly.isEmpty());
}

// Each operator, with its shortcuts, must give the plain combination and leave its operands alone.
TEST(OMRegionTest, OperatorsAgreeWithThePlainCombination) {
  struct Named {
    const char* name;
    OMRegion region;
  };
  OMRegion circle;
  circle.set(OMPoint(12, 12), 9, 9);
  // The set covers empty, disjoint, box-only overlap, partial overlap and a curved shape. Every
  // pair is taken, a region with itself included, so 6 × 6 × 4 = 144 combinations run.
  const std::vector<Named> regions = {
      {"empty", OMRegion()},
      {"L", lShape()},
      {"notch", regionOf({6, 6, 9, 9})},  // in the L's box, not in the L
      {"overlapping", regionOf({3, 3, 12, 7})},
      {"far", regionOf({-40, -40, -30, -30})},
      {"circle", circle},
  };
  const struct {
    char op;
    plat::CombineMode mode;
  } ops[] = {{'+', plat::CombineMode::Union},
             {'-', plat::CombineMode::Difference},
             {'*', plat::CombineMode::Intersect},
             {'^', plat::CombineMode::Xor}};
  for (const Named& a : regions) {
    for (const Named& b : regions) {
      for (const auto& op : ops) {
        SCOPED_TRACE(std::string(a.name) + " " + op.op + " " + b.name);
        plat::Region want;
        // The expected pixels come straight from plat::Region::combine, so any shortcut OMRegion
        // takes for empty or disjoint operands is judged against the plain result.
        want.combine(a.region.platform(), b.region.platform(), op.mode);
        const OMRegion a0 = a.region, b0 = b.region;
        OMRegion result, compound = a.region;
        switch (op.op) {
          case '+':
            result = a.region + b.region;
            compound += b.region;
            break;
          case '-':
            result = a.region - b.region;
            compound -= b.region;
            break;
          case '*':
            result = a.region * b.region;
            compound *= b.region;
            break;
          case '^':
            result = a.region ^ b.region;
            compound ^= b.region;
            break;
        }
        EXPECT_EQ(result.platform(), want);
        EXPECT_EQ(compound.platform(), want);
        EXPECT_EQ(a.region, a0);
        EXPECT_EQ(b.region, b0);
        EXPECT_EQ(a.region.overlaps(b.region), !(a.region * b.region).isEmpty());
      }
    }
  }
}

TEST(OMRegionTest, WithItself) {
  OMRegion g = lShape();
  EXPECT_EQ(g - g, OMRegion::zero);
  EXPECT_EQ(g ^ g, OMRegion::zero);
  EXPECT_EQ(g * g, g);
  EXPECT_EQ(g + g, g);
  OMRegion h = g;
  h ^= h;
  EXPECT_TRUE(h.isEmpty());
  h = g;
  h -= h;
  EXPECT_TRUE(h.isEmpty());
  h = g;
  h = h;
  EXPECT_EQ(h, g);
}

TEST(OMRegionTest, UnionWithEmptyIsAnIndependentCopy) {
  const OMRegion g = lShape();
  // Adding to an empty region must yield a separate region, and the checks below confirm that
  // later edits to copy and grown do not reach g.
  OMRegion copy = OMRegion() + g;
  EXPECT_EQ(copy, g);
  copy += regionOf({20, 20, 30, 30});
  copy -= regionOf({0, 0, 2, 2});
  EXPECT_EQ(g, lShape());

  OMRegion grown;
  grown += g;
  grown *= regionOf({0, 0, 3, 3});
  EXPECT_EQ(g, lShape());
  EXPECT_EQ(grown, regionOf({0, 0, 3, 3}));
}

TEST(OMRegionTest, BoxesOverlapButPixelsDoNot) {
  OMRegion a, b;
  a.set(0, 0, 10, 10, 1);
  b.set(9, 9, 19, 19, 1);
  ASSERT_TRUE(a.bounds().overlaps(b.bounds()));
  const OMRegion l = lShape(), notch = regionOf({6, 6, 9, 9});
  ASSERT_TRUE(l.bounds().overlaps(notch.bounds()));
  // For both pairs the boxes overlap but the pixels do not. So *, *=, overlaps and - must answer
  // from pixels: an empty meet with zero bounds, no overlap, and a difference equal to the first
  // operand.
  for (const auto& [x, y] : {std::pair{a, b}, std::pair{l, notch}}) {
    EXPECT_EQ(x * y, OMRegion::zero);
    OMRegion m = x;
    m *= y;
    EXPECT_TRUE(m.isEmpty());
    EXPECT_EQ(m.bounds(), OMRect::zero);
    EXPECT_FALSE(x.overlaps(y));
    EXPECT_EQ(x - y, x);
  }
}

TEST(OMRegionTest, Subset) {
  const OMRegion l = lShape();
  struct Case {
    const char* what;
    OMRegion r;
    bool inside;
  };
  // The empty region counts as a subset of the L. The notch fails because subset is judged by
  // pixels, not by the L's box.
  const Case cases[] = {
      {"square in the L", regionOf({1, 1, 4, 4}), true},
      {"the L itself", l, true},
      {"the notch, inside the box only", regionOf({6, 6, 9, 9}), false},
      {"the whole box", regionOf({0, 0, 10, 10}), false},
      {"empty", OMRegion(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.r <= l, c.inside);
  }
  EXPECT_FALSE(l <= OMRegion::zero);
}

TEST(OMColorTest, IndexKinds) {
  const OMColor black;
  EXPECT_EQ(black, OMColor(0, 0, 0, -1));
  struct Case {
    std::int32_t index;
    bool rgb, entry, none, valid;
  };
  // Index -1 marks an RGB colour, 0 to 245 palette entries and -2 no colour, while -3 and INT_MIN
  // are invalid. The components are the same in every case, so only the index decides.
  const Case cases[] = {
      {-1, true, false, false, true},   {0, false, true, false, true},
      {245, false, true, false, true},  {-2, false, false, true, true},
      {-3, false, false, false, false}, {INT_MIN, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const OMColor col(0xFF00, 0x8000, 0x0000, c.index);
    EXPECT_EQ(col.isRGB(), c.rgb);
    EXPECT_EQ(col.isPaletteEntry(), c.entry);
    EXPECT_EQ(col.isNone(), c.none);
    EXPECT_EQ(col.isValid(), c.valid);
  }
}

}  // namespace
