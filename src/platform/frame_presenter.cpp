/*
 * Converts an 8-bit Screen into a 32-bit Frame32, scaled into the letterbox that LetterboxRect
 * computes, through a 256-entry table of target values (colors_). It keeps the palette and pixels
 * it last converted (palette_, shown_). Later calls then write only the screen's redraw areas and
 * the bands ChangedBands reports. Everything, borders included, is rewritten when whole_ is set by
 * a new target size, a new mapper, invalidate, or a change in the screen's pixel count. written_
 * is reused across calls and returned by reference.
 */
#include "platform/frame_presenter.h"

#include <algorithm>
#include <utility>

#include "platform/changed_bands.h"

namespace plat {
namespace {

// Example: red 0x12, green 0x34, blue 0x56 gives 0xFF123456.
std::uint32_t argb(const PaletteEntry& c) {
  return 0xFF000000u | (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
}

// The first target offset inside a box of `target` pixels whose source position, scaled down from
// `source` pixels, is at least `s`: nearest-neighbour in exact integers, so that converting part of
// the screen writes the very pixels a whole conversion would.
int targetStart(int s, int source, int target) {
  // Ceiling of s*target/source. Example: source 320, target 400, s 3 gives (1200+319)/320 = 4.
  // Target column 4 maps back (below) to 4*320/400 = 3, and column 3 to 2, so 4 is the first
  // column at or past source 3.
  return static_cast<int>((static_cast<long long>(s) * target + source - 1) / source);
}

// Rows and columns are clamped to the frame. A border of zero width, as when the box spans the
// whole target width, writes nothing.
void fill(const Frame32& t, const Rect& r, std::uint32_t value) {
  for (int y = std::max(r.top, 0); y < std::min(r.bottom, t.height); ++y)
    std::fill(t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch + std::max(r.left, 0),
              t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch + std::min(r.right, t.width),
              value);
}

// Converts the source rectangle into its place in the box; returns the target rectangle written.
Rect scale(const Screen& screen, const std::array<std::uint32_t, 256>& colors, const Rect& source,
           const Frame32& t, const Rect& box) {
  const int bw = box.width(), bh = box.height();
  // The source rectangle's edges map through targetStart. A source area narrower than one target
  // pixel can map to an empty rectangle when scaling down.
  const Rect out{box.left + targetStart(source.left, screen.width, bw),
                 box.top + targetStart(source.top, screen.height, bh),
                 box.left + targetStart(source.right, screen.width, bw),
                 box.top + targetStart(source.bottom, screen.height, bh)};
  if (out.isEmpty()) return {};
  // Each target column's source column is computed once per call and reused on every row, by
  // flooring (x-box.left)*screen.width/bw.
  std::vector<int> columns(static_cast<std::size_t>(out.width()));
  for (int x = out.left; x < out.right; ++x)
    columns[static_cast<std::size_t>(x - out.left)] =
        static_cast<int>(static_cast<long long>(x - box.left) * screen.width / bw);
  for (int y = out.top; y < out.bottom; ++y) {
    const int sy = static_cast<int>(static_cast<long long>(y - box.top) * screen.height / bh);
    // Screen rows are screen.width bytes apart, with no padding.
    const std::uint8_t* in = screen.pixels.data() + static_cast<std::size_t>(sy) * screen.width;
    std::uint32_t* row = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch + out.left;
    for (std::size_t i = 0; i < columns.size(); ++i) row[i] = colors[in[columns[i]]];
  }
  return out;
}

}  // namespace

Rect LetterboxRect(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) {
  // Any non-positive size yields an empty rectangle, so nothing is scaled.
  if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0) return {};
  int w = targetWidth, h = targetHeight;
  // Compare the shapes in whole numbers: the narrower side decides the scale.
  if (static_cast<long long>(targetWidth) * sourceHeight >
      static_cast<long long>(targetHeight) * sourceWidth)
    w = static_cast<int>(static_cast<long long>(targetHeight) * sourceWidth / sourceHeight);
  else
    h = static_cast<int>(static_cast<long long>(targetWidth) * sourceHeight / sourceWidth);
  const int left = (targetWidth - w) / 2, top = (targetHeight - h) / 2;
  return {left, top, left + w, top + h};
}

void FramePresenter::setColorMapper(ColorMapper mapper) {
  mapper_ = std::move(mapper);
  // A new mapper changes every target value and the border colour, so the next update redraws all
  // of it.
  whole_ = true;
}

const std::vector<Rect>& FramePresenter::update(const Screen& screen, const Frame32& target) {
  written_.clear();
  // Invalid input returns an empty list and leaves every stored state unchanged.
  if (!target.pixels || target.width <= 0 || target.height <= 0 || screen.pixels.empty())
    return written_;
  if (target.width != targetWidth_ || target.height != targetHeight_) {
    targetWidth_ = target.width;
    targetHeight_ = target.height;
    whole_ = true;
  }
  // A palette change redraws only the pixels whose colour it changed.
  std::array<bool, 256> recoloured{};
  bool anyRecoloured = false;
  // recoloured marks the entries whose target value differs from the one last used. colors_ starts
  // as all zeros, so the first call compares against zero.
  if (whole_ || screen.palette != palette_) {
    palette_ = screen.palette;
    for (int i = 0; i < 256; ++i) {
      const std::uint32_t c = mapper_ ? mapper_(palette_[i]) : argb(palette_[i]);
      recoloured[i] = c != colors_[i];
      anyRecoloured = anyRecoloured || recoloured[i];
      colors_[i] = c;
    }
  }
  // shown_ is empty before the first whole conversion. A screen whose pixel count changes cannot
  // be compared against it.
  if (shown_.size() != screen.pixels.size()) whole_ = true;
  const Rect box = LetterboxRect(screen.width, screen.height, target.width, target.height);
  if (whole_) {
    // The border is whatever the mapper, or argb, gives a default PaletteEntry, not any palette
    // index.
    const std::uint32_t black = mapper_ ? mapper_(PaletteEntry{}) : argb(PaletteEntry{});
    // Top and bottom bands span the full width. The side bands span only the box's rows, so
    // corners are filled once.
    fill(target, {0, 0, target.width, box.top}, black);
    fill(target, {0, box.bottom, target.width, target.height}, black);
    fill(target, {0, box.top, box.left, box.bottom}, black);
    fill(target, {box.right, box.top, target.width, box.bottom}, black);
    scale(screen, colors_, screen.bounds(), target, box);
    written_.push_back({0, 0, target.width, target.height});
    // shown_ gets a full copy, so the next call compares against exactly what was converted.
    shown_ = screen.pixels;
    whole_ = false;
  } else {
    // Each area written is first copied into shown_, so shown_ keeps matching what the target
    // shows. Only non-empty target rectangles are reported.
    const auto write = [&](const Rect& r) {
      for (int y = r.top; y < r.bottom; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * screen.width;
        std::copy(screen.pixels.begin() + static_cast<std::ptrdiff_t>(at + r.left),
                  screen.pixels.begin() + static_cast<std::ptrdiff_t>(at + r.right),
                  shown_.begin() + static_cast<std::ptrdiff_t>(at + r.left));
      }
      if (const Rect out = scale(screen, colors_, r, target, box); !out.isEmpty())
        written_.push_back(out);
    };
    // What was painted over the picture is drawn again whole, even where the pixels are the same.
    for (const Rect& r : screen.redraw.rects()) write(r);
    const std::vector<Rect> all{screen.bounds()};
    // When any entry changed its target value, recoloured pixels may lie anywhere, so the whole
    // screen is searched instead of only the dirty areas.
    for (const Rect& area : anyRecoloured ? all : screen.dirty.rects())
      for (const Rect& r : ChangedBands(screen, shown_, area, recoloured)) write(r);
  }
  // Counts 4 bytes per target pixel of each reported rectangle. A whole redraw of 640x480 adds
  // 1,228,800, borders included.
  for (const Rect& r : written_) bytesWritten_ += 4ull * r.width() * r.height();
  // The reference stays valid only until the next call to update.
  return written_;
}

}  // namespace plat
