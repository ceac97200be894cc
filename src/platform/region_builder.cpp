/*
 * Builds a Region's arrays in place for combine. The caller opens a band with bandStart, appends
 * its spans and closes it with endBand, then calls finish once to set the bounding box. The
 * constructor empties the bands and spans but leaves the box until finish. endBand keeps the form
 * canonical by dropping empty bands and extending the band above when it touches and holds equal
 * spans. copyBands brings over runs of whole source bands and rebases their span indexes.
 */
#include "platform/region_builder.h"

#include <algorithm>

namespace plat {

Region::Builder::Builder(Region& out) : out_(out) {
  out_.bands_.clear();
  out_.spans_.clear();
}

void Region::Builder::addSpanJoining(std::size_t first, int left, int right) {
  // Only a span of the current band, at index first or later, may be extended, never the last span
  // of the band above.
  if (out_.spans_.size() > first && out_.spans_.back().right == left) {
    out_.spans_.back().right = right;
  } else {
    addSpan(left, right);
  }
}

void Region::Builder::addSpans(const Span* first, const Span* last) {
  out_.spans_.insert(out_.spans_.end(), first, last);
}

// Sweeps the span edges of both bands left to right, emitting where the mode says "in". Each
// edge position is handled once for both bands, so the spans emitted never touch.
void Region::Builder::addCombinedSpans(const Span* a, const Span* aEnd, const Span* b,
                                       const Span* bEnd, CombineMode mode) {
  bool overA = false;
  bool overB = false;
  int start = 0;
  while (a != aEnd || b != bEnd) {
    // Each operand's next edge: the right edge of the span it is over, or else the left edge of
    // its next span.
    const int xa = a != aEnd ? (overA ? a->right : a->left) : 0;
    const int xb = b != bEnd ? (overB ? b->right : b->left) : 0;
    const int x = a == aEnd ? xb : (b == bEnd ? xa : std::min(xa, xb));
    const bool was = inside(mode, overA, overB);
    // Edges at the same x toggle both operands before comparing. For example, a [0,5) united with
    // b [5,8): at 5, a leaves as b enters, the result stays in, and one span [0,8) comes out.
    if (a != aEnd && xa == x) {
      if (overA) ++a;
      overA = !overA;
    }
    if (b != bEnd && xb == x) {
      if (overB) ++b;
      overB = !overB;
    }
    const bool now = inside(mode, overA, overB);
    if (!was && now) start = x;
    if (was && !now) addSpan(start, x);
  }
}

void Region::Builder::endBand(int top, int bottom, std::size_t first) {
  std::vector<Span>& spans = out_.spans_;
  const std::size_t last = spans.size();
  // A band with no spans is not stored; its rows simply hold no pixels.
  if (first == last) return;
  if (!out_.bands_.empty()) {
    Band& above = out_.bands_.back();
    // For example, a band [0,4) followed by [4,9) with the same spans becomes one band [0,9), and
    // the new spans are dropped.
    if (above.bottom == top && std::equal(spans.begin() + above.first, spans.begin() + above.last,
                                          spans.begin() + first, spans.end())) {
      spans.resize(first);
      above.bottom = bottom;
      return;
    }
  }
  out_.bands_.push_back({top, bottom, first, last});
}

std::size_t Region::Builder::copyBands(const Region& src, std::size_t i, int limit, int& y) {
  const std::size_t n = src.bands_.size();
  std::size_t j = i;
  // Copies only when the next source band starts at or below y, and only whole bands that end by
  // limit, the other operand's next band top.
  if (i < n && src.bands_[i].top >= y) {
    while (j < n && src.bands_[j].bottom <= limit) ++j;
  }
  if (j == i) return i;
  // The first may merge with the band above; the rest are canonical among themselves.
  const Band& head = src.bands_[i];
  const std::size_t first = bandStart();
  addSpans(src.spans_.data() + head.first, src.spans_.data() + head.last);
  endBand(head.top, head.bottom, first);
  if (j > i + 1) {
    const std::size_t from = src.bands_[i + 1].first;
    const std::size_t base = out_.spans_.size();
    addSpans(src.spans_.data() + from, src.spans_.data() + src.bands_[j - 1].last);
    for (std::size_t k = i + 1; k < j; ++k) {
      const Band& b = src.bands_[k];
      // The spans were appended in one block, so each index moves by base − from.
      out_.bands_.push_back({b.top, b.bottom, b.first - from + base, b.last - from + base});
    }
  }
  y = src.bands_[j - 1].bottom;
  return j;
}

void Region::Builder::finish() {
  if (out_.bands_.empty()) {
    out_.box_ = Rect{};
    return;
  }
  const std::vector<Span>& spans = out_.spans_;
  // Spans are sorted inside each band, so its first span gives its leftmost pixel and its last
  // span gives its rightmost; top and bottom come from the first and last bands.
  Rect box{spans[out_.bands_.front().first].left, out_.bands_.front().top,
           spans[out_.bands_.front().last - 1].right, out_.bands_.back().bottom};
  for (const Band& b : out_.bands_) {
    box.left = std::min(box.left, spans[b.first].left);
    box.right = std::max(box.right, spans[b.last - 1].right);
  }
  out_.box_ = box;
}

}  // namespace plat
