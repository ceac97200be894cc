/*
 * Reads palette indexes back from the headless screen in the shared state for tests. PixelAt,
 * ColorAt and AreaIs all go through ReadPixels, which clips each point against the screen's size.
 */
#include "platform/headless_screen.h"

#include "platform/state.h"

namespace plat::headless {

std::vector<std::uint8_t> ReadPixels(const Rect& rect) {
  std::vector<std::uint8_t> out;
  if (rect.isEmpty()) return out;
  const Screen& screen = detail::state().screen;
  out.reserve(static_cast<std::size_t>(rect.width()) * rect.height());
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) {
      const bool inside = x >= 0 && y >= 0 && x < screen.width && y < screen.height;
      // Pixels are stored row by row, so with a width of 640 the point (3, 2) is element 2 * 640 +
      // 3 = 1283.
      out.push_back(inside ? screen.pixels[static_cast<std::size_t>(y) * screen.width + x] : 0);
    }
  return out;
}

std::uint8_t PixelAt(int x, int y) {
  return ReadPixels({x, y, x + 1, y + 1}).front();
}

PaletteEntry ColorAt(int x, int y) {
  return detail::state().screen.palette[PixelAt(x, y)];
}

bool AreaIs(const Rect& rect, std::uint8_t index) {
  // An empty rectangle reads as no pixels, so AreaIs is true for it whatever the index.
  for (std::uint8_t p : ReadPixels(rect))
    if (p != index) return false;
  return true;
}

}  // namespace plat::headless
