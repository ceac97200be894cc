/*
 * Implements Region's set operations and queries on its banded form. combine sweeps both operands'
 * bands downward in y through stretches where neither operand's current band changes. For each
 * stretch it emits both bands' spans merged by the mode, or one operand's spans as they are when
 * the mode keeps pixels found only there. Region::Builder stores the output, merges vertically
 * equal neighbours and computes the bounding box. contains and intersects binary-search the sorted
 * bands and then that band's sorted spans.
 */
#include "platform/region.h"

#include <algorithm>
#include <limits>

#include "platform/region_builder.h"

namespace plat {
namespace {

bool boxesOverlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

void Region::setEmpty() {
  bands_.clear();
  spans_.clear();
  box_ = Rect{};
}

void Region::setRect(const Rect& r) {
  if (r.isEmpty()) {
    setEmpty();
    return;
  }
  bands_.assign(1, Band{r.top, r.bottom, 0, 1});
  spans_.assign(1, Span{r.left, r.right});
  box_ = r;
}

void Region::combine(const Region& a, const Region& b, CombineMode mode) {
  // Shortcuts for operands with no common pixel; a disjoint union or xor falls through to the
  // sweep.
  if (a.isEmpty() || b.isEmpty() || !boxesOverlap(a.box_, b.box_)) {
    // No pixel lies in both operands.
    if (mode == CombineMode::Intersect) {
      setEmpty();
      return;
    }
    // Here a difference, or any non-intersect mode with an empty b, leaves a unchanged.
    if (b.isEmpty() || mode == CombineMode::Difference) {
      *this = a;
      return;
    }
    if (a.isEmpty()) {
      *this = b;
      return;
    }
    // A union or xor of two disjoint regions still needs the sweep to interleave their bands.
  }

  // Whether a pixel in a alone, or in b alone, belongs to the result under the mode.
  const bool keepA = inside(mode, true, false);
  const bool keepB = inside(mode, false, true);
  Region out;
  out.bands_.reserve(a.bands_.size() + b.bands_.size());
  out.spans_.reserve(a.spans_.size() + b.spans_.size());
  Builder builder(out);
  std::size_t ia = 0;
  std::size_t ib = 0;
  const std::size_t na = a.bands_.size();
  const std::size_t nb = b.bands_.size();
  int y = std::min(a.bands_.front().top, b.bands_.front().top);
  while (ia < na || ib < nb) {
    const Band* ba = ia < na ? &a.bands_[ia] : nullptr;
    const Band* bb = ib < nb ? &b.bands_[ib] : nullptr;
    const bool inA = ba && ba->top <= y;
    const bool inB = bb && bb->top <= y;
    // A gap where neither operand has a band: jump to the nearest next band top.
    if (!inA && !inB) {
      y = ba && bb ? std::min(ba->top, bb->top) : (ba ? ba->top : bb->top);
      continue;
    }
    // The stretch ends at the nearest boundary ahead. For example, with a's band [0,10) and b's
    // band [5,20), the stretches are [0,5) with a alone, [5,10) with both and [10,20) with b
    // alone.
    int yEnd = std::numeric_limits<int>::max();
    if (ba) yEnd = std::min(yEnd, inA ? ba->bottom : ba->top);
    if (bb) yEnd = std::min(yEnd, inB ? bb->bottom : bb->top);

    const std::size_t first = builder.bandStart();
    if (inA && inB) {
      builder.addCombinedSpans(a.spans_.data() + ba->first, a.spans_.data() + ba->last,
                               b.spans_.data() + bb->first, b.spans_.data() + bb->last, mode);
    } else if (inA && keepA) {
      builder.addSpans(a.spans_.data() + ba->first, a.spans_.data() + ba->last);
    } else if (inB && keepB) {
      builder.addSpans(b.spans_.data() + bb->first, b.spans_.data() + bb->last);
    }
    // endBand drops a stretch with no spans and stretches the band above when the spans are equal.
    builder.endBand(y, yEnd, first);

    y = yEnd;
    // Bands that end exactly at y are done.
    if (ba && ba->bottom == y) ++ia;
    if (bb && bb->bottom == y) ++ib;
    // Whole bands of one operand that end before the other's next band come over unchanged.
    constexpr int kNoLimit = std::numeric_limits<int>::max();
    // copyBands moves y to the bottom of the last band it copied.
    if (keepA) ia = builder.copyBands(a, ia, ib < nb ? b.bands_[ib].top : kNoLimit, y);
    if (keepB) ib = builder.copyBands(b, ib, ia < na ? a.bands_[ia].top : kNoLimit, y);
    // With one operand used up and lone pixels of the other dropped, nothing further can be
    // emitted.
    if ((ia == na && !keepB) || (ib == nb && !keepA)) break;  // the rest would all be out
  }
  builder.finish();
  *this = std::move(out);
}

// A shift keeps every order and equality, so the form stays canonical; an empty region keeps its
// (0, 0, 0, 0) box.
void Region::offset(int dx, int dy) {
  if (isEmpty()) return;
  for (Band& b : bands_) {
    b.top += dy;
    b.bottom += dy;
  }
  for (Span& s : spans_) {
    s.left += dx;
    s.right += dx;
  }
  box_ = Rect{box_.left + dx, box_.top + dy, box_.right + dx, box_.bottom + dy};
}

bool Region::contains(Point p) const {
  const auto band = std::partition_point(bands_.begin(), bands_.end(),
                                         [&](const Band& b) { return b.bottom <= p.y; });
  // The search finds the first band whose bottom lies below p.y; p lies in that band only if the
  // band also starts at or above p.y.
  if (band == bands_.end() || band->top > p.y) return false;
  const auto first = spans_.begin() + band->first;
  const auto last = spans_.begin() + band->last;
  const auto span =
      std::partition_point(first, last, [&](const Span& s) { return s.right <= p.x; });
  // The same search among the band's spans: the first span ending right of p.x holds p if it
  // starts at or left of p.x.
  return span != last && span->left <= p.x;
}

bool Region::intersects(const Rect& r) const {
  if (r.isEmpty() || isEmpty() || !boxesOverlap(r, box_)) return false;
  auto band = std::partition_point(bands_.begin(), bands_.end(),
                                   [&](const Band& b) { return b.bottom <= r.top; });
  // Walks each band that overlaps r vertically; in each, the first span ending after r.left meets
  // r if it starts before r.right.
  for (; band != bands_.end() && band->top < r.bottom; ++band) {
    const auto first = spans_.begin() + band->first;
    const auto last = spans_.begin() + band->last;
    const auto span =
        std::partition_point(first, last, [&](const Span& s) { return s.right <= r.left; });
    if (span != last && span->left < r.right) return true;
  }
  return false;
}

Rect Region::Iterator::operator*() const {
  const Band& b = region_->bands_[band_];
  const Span& s = region_->spans_[span_];
  return Rect{s.left, b.top, s.right, b.bottom};
}

Region::Iterator& Region::Iterator::operator++() {
  // Bands' spans are consecutive in spans_, so span_ just counts up and band_ moves on when it
  // reaches a band's last. Equality compares only span_, so end() is reached at spans_.size().
  if (++span_ == region_->bands_[band_].last) ++band_;
  return *this;
}

}  // namespace plat
