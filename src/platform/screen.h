#pragma once

// The one 8-bit display: a frame buffer of palette indexes and the system palette that shows them.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/dirty_rects.h"
#include "platform/geometry.h"

namespace plat {

struct PaletteEntry {
  std::uint8_t red = 0, green = 0, blue = 0, flags = 0;
  bool operator==(const PaletteEntry&) const = default;
};

// Entries 0-9 and 246-255 of the system palette are fixed; 10-245 belong to the realised palette.
constexpr int kStaticColorsLow = 10;
constexpr int kFirstStaticHigh = 246;

struct Screen {
  int width = 640;
  int height = 480;
  int depth = 8;
  std::vector<std::uint8_t> pixels;  // width * height, top-down
  std::array<PaletteEntry, 256> palette{};
  bool changed = true;  // the frame buffer or the palette changed since the last presentation
  DirtyRects dirty;  // where the frame buffer changed since then (all of it after a palette change)
  // Where the display must be drawn again though the frame buffer is as it was shown: what the
  // platform paints over the picture (a menu) came or went there.
  DirtyRects redraw;

  void markChanged(const Rect& r) {
    dirty.add(r);
    changed = true;
  }
  void markAllChanged() { markChanged(bounds()); }
  void markRedraw(const Rect& r) {
    redraw.add(r);
    markChanged(r);
  }
  void clearChanges() {
    dirty.clear();
    redraw.clear();
    changed = false;
  }

  void reset(int w, int h, int bitsPerPixel);
  std::uint8_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
  Rect bounds() const { return {0, 0, width, height}; }
  // The index of the palette entry nearest to a colour, in RGB distance.
  std::uint8_t nearestIndex(std::uint8_t r, std::uint8_t g, std::uint8_t b) const;
};

// The 20 static colours in system palette order: 0-9, then 246-255.
const std::array<PaletteEntry, 20>& StaticColors();

Screen& TheScreen();

}  // namespace plat
