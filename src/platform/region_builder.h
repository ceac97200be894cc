#pragma once

// The writer of regions, shared by the region's algebra and its shapes; not for other code.

#include <cstddef>
#include <vector>

#include "platform/region.h"

namespace plat {

// Whether a pixel in A or not (inA) and in B or not (inB) is in their combination.
inline bool inside(CombineMode mode, bool inA, bool inB) {
  switch (mode) {
    case CombineMode::Union:
      return inA || inB;
    case CombineMode::Intersect:
      return inA && inB;
    case CombineMode::Difference:
      return inA && !inB;
    case CombineMode::Xor:
      return inA != inB;
  }
  return false;
}

// Writes a region band by band from the top down, merging each band into the one above it when
// they touch and hold the same spans, which keeps the form canonical.
class Region::Builder {
 public:
  explicit Builder(Region& out);

  // The spans added since the last endBand() belong to the band being built; they must come
  // left to right without touching, except through addSpanJoining().
  std::size_t bandStart() const { return out_.spans_.size(); }
  void addSpan(int left, int right) { out_.spans_.push_back({left, right}); }
  // Adds a span right of the band's others, joining it to the last one when they touch.
  void addSpanJoining(std::size_t first, int left, int right);
  void addSpans(const Span* first, const Span* last);
  // Adds the spans of two bands combined.
  void addCombinedSpans(const Span* a, const Span* aEnd, const Span* b, const Span* bEnd,
                        CombineMode mode);
  // Closes the band [top, bottom) holding the spans added since `first`.
  void endBand(int top, int bottom, std::size_t first);

  // Copies src's bands from index i that lie wholly between y and limit, moving y to the bottom
  // of the last one; returns the index of the first band not copied.
  std::size_t copyBands(const Region& src, std::size_t i, int limit, int& y);

  // Completes the region (its bounding box).
  void finish();

 private:
  Region& out_;
};

}  // namespace plat
