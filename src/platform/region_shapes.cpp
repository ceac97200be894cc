// Rasterising ellipses and polygons into regions, by the pixel-centre rule of region.h.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/region.h"
#include "platform/region_builder.h"

namespace plat {
namespace {

using i64 = std::int64_t;

i64 floorDiv(i64 a, i64 d) {  // d > 0
  return a / d - (a % d != 0 && a < 0 ? 1 : 0);
}

i64 ceilDiv(i64 a, i64 d) {
  return -floorDiv(-a, d);
}

i64 isqrt(i64 n) {
  i64 r = static_cast<i64>(std::sqrt(static_cast<double>(n)));
  while (r * r > n) --r;
  while ((r + 1) * (r + 1) <= n) ++r;
  return r;
}

bool withinCoordinateLimit(i64 v) {
  return v >= -Region::kMaxCoordinate && v <= Region::kMaxCoordinate;
}

// Whether a shape with this bounding box can be rasterised without overflow.
bool shapeFits(i64 left, i64 top, i64 right, i64 bottom) {
  return withinCoordinateLimit(left) && withinCoordinateLimit(top) &&
         withinCoordinateLimit(right) && withinCoordinateLimit(bottom) &&
         right - left <= Region::kMaxShapeSize && bottom - top <= Region::kMaxShapeSize;
}

}  // namespace

Region Region::ellipse(const Rect& box) {
  Region result;
  if (box.isEmpty() || !shapeFits(box.left, box.top, box.right, box.bottom)) return result;
  // Doubled coordinates keep the pixel centres and the ellipse's centre integral: a pixel is in
  // when dx² H² + dy² W² <= W² H², with dx, dy its doubled offsets from the centre.
  const i64 w = box.width();
  const i64 h = box.height();
  const i64 cx2 = i64{box.left} + box.right;
  const i64 cy2 = i64{box.top} + box.bottom;
  Builder builder(result);
  for (int y = box.top; y < box.bottom; ++y) {
    const i64 dy = 2 * i64{y} + 1 - cy2;
    const i64 dxMax = isqrt(w * w * (h * h - dy * dy) / (h * h));
    const i64 x0 = ceilDiv(cx2 - 1 - dxMax, 2);
    const i64 x1 = floorDiv(cx2 - 1 + dxMax, 2) + 1;
    const std::size_t first = builder.bandStart();
    if (x0 < x1) builder.addSpan(static_cast<int>(x0), static_cast<int>(x1));
    builder.endBand(y, y + 1, first);
  }
  builder.finish();
  return result;
}

void Region::setEllipse(const Rect& box) {
  *this = ellipse(box);
}

Region Region::polygon(std::span<const Point> points) {
  Region result;
  if (points.empty()) return result;
  i64 left = points[0].x, top = points[0].y, right = left, bottom = top;
  for (const Point& p : points) {
    left = std::min<i64>(left, p.x);
    right = std::max<i64>(right, p.x);
    top = std::min<i64>(top, p.y);
    bottom = std::max<i64>(bottom, p.y);
  }
  if (!shapeFits(left, top, right, bottom)) return result;

  // Each row samples the line through its pixel centres. The line never passes through a vertex,
  // so every edge it meets crosses it once and the crossings pair up into spans.
  struct Edge {
    i64 x0, y0, x1, y1;  // y0 < y1; the edge meets rows y0 to y1 - 1
  };
  std::vector<Edge> edges;
  for (std::size_t i = 0; i < points.size(); ++i) {
    Point p = points[i];
    Point q = points[(i + 1) % points.size()];
    if (p.y == q.y) continue;
    if (p.y > q.y) std::swap(p, q);
    edges.push_back({p.x, p.y, q.x, q.y});
  }
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

  Builder builder(result);
  std::vector<const Edge*> active;
  std::vector<i64> cuts;
  std::size_t next = 0;
  i64 y = 0;
  while (next < edges.size() || !active.empty()) {
    if (active.empty()) y = edges[next].y0;
    std::erase_if(active, [y](const Edge* e) { return e->y1 <= y; });
    for (; next < edges.size() && edges[next].y0 == y; ++next) active.push_back(&edges[next]);
    if (active.empty()) continue;

    // The first pixel right of a crossing at X is the first whose centre is at or past X:
    // ceil(X - 1/2), which with X = x0 + (y + 1/2 - y0) (x1 - x0) / d is ceil(n / 2d).
    cuts.clear();
    for (const Edge* e : active) {
      const i64 d = e->y1 - e->y0;
      const i64 n = (2 * e->x0 - 1) * d + (2 * y + 1 - 2 * e->y0) * (e->x1 - e->x0);
      cuts.push_back(ceilDiv(n, 2 * d));
    }
    std::sort(cuts.begin(), cuts.end());
    const std::size_t first = builder.bandStart();
    for (std::size_t i = 0; i + 1 < cuts.size(); i += 2) {
      if (cuts[i] < cuts[i + 1]) {
        builder.addSpanJoining(first, static_cast<int>(cuts[i]), static_cast<int>(cuts[i + 1]));
      }
    }
    builder.endBand(static_cast<int>(y), static_cast<int>(y + 1), first);
    ++y;
  }
  builder.finish();
  return result;
}

void Region::setPolygon(std::span<const Point> points) {
  *this = polygon(points);
}

}  // namespace plat
