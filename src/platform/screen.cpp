/*
 * Sets up the single screen. reset sizes the frame buffer to w × h zero indexes, fills the palette
 * with a grey ramp, overlays the 20 static colours at both ends and marks the whole screen
 * changed. nearestIndex searches all 256 entries of the current palette.
 */
#include "platform/screen.h"

#include "platform/gdi_internal.h"
#include "platform/state.h"

namespace plat {

const std::array<PaletteEntry, 20>& StaticColors() {
  static const std::array<PaletteEntry, 20> colors = {{
      {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
      {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
      {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
      {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
      {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
  }};
  return colors;
}

void Screen::reset(int w, int h, int bitsPerPixel) {
  width = w;
  height = h;
  depth = bitsPerPixel;
  // Every pixel starts at index 0, the first static colour.
  pixels.assign(static_cast<std::size_t>(w) * h, 0);
  const auto& statics = StaticColors();
  for (int i = 0; i < 256; ++i) {
    // The free middle entries start as a grey ramp so that something sensible shows before a
    // realise.
    const auto grey = static_cast<std::uint8_t>(i);
    palette[i] = {grey, grey, grey, 0};
  }
  // Entries 0-9 overwrite the low end of the ramp with statics[0..9].
  for (int i = 0; i < kStaticColorsLow; ++i) palette[i] = statics[i];
  // statics holds the high ten after the low ten, so palette entry i takes statics[i - 246 + 10];
  // for example, entry 255 takes statics[19] and entry 246 takes statics[10].
  for (int i = kFirstStaticHigh; i < 256; ++i) palette[i] = statics[i - kFirstStaticHigh + 10];
  dirty = DirtyRects(bounds());
  redraw = DirtyRects(bounds());
  markAllChanged();
}

std::uint8_t Screen::nearestIndex(std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
  return detail::nearest(palette.data(), 256, r, g, b, -1);
}

Screen& TheScreen() {
  return detail::state().screen;
}

}  // namespace plat
