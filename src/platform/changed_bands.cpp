/*
 * Finds, row by row, where an area's pixels differ from what was last shown, and groups the
 * changed rows into bands, each as wide as its changes.
 */
#include "platform/changed_bands.h"

#include <algorithm>
#include <cstring>

namespace plat {
namespace {

bool differs(std::uint8_t now, std::uint8_t then, const std::array<bool, 256>& recoloured) {
  // A recoloured palette entry makes even an unchanged pixel of that index count as different.
  return now != then || recoloured[now];
}

}  // namespace

std::vector<Rect> ChangedBands(const Screen& screen, const std::vector<std::uint8_t>& shown,
                               const Rect& area, const std::array<bool, 256>& recoloured) {
  const bool anyRecoloured =
      std::find(recoloured.begin(), recoloured.end(), true) != recoloured.end();
  std::vector<Rect> bands;
  Rect band{};
  int lastChangedRow = -1;
  for (int y = area.top; y < area.bottom; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * screen.width;
    const std::uint8_t* now = screen.pixels.data() + at;
    const std::uint8_t* then = shown.data() + at;
    const auto width = static_cast<std::size_t>(area.width());
    // When no palette entry was recoloured, an identical row is skipped with one memcmp.
    if (!anyRecoloured && std::memcmp(now + area.left, then + area.left, width) == 0) continue;
    int left = area.left, right = area.right;
    while (left < right && !differs(now[left], then[left], recoloured)) ++left;
    // Trimmed from both sides, a row's span runs from its first differing pixel to just past its
    // last.
    if (left == right) continue;
    while (!differs(now[right - 1], then[right - 1], recoloured)) --right;
    // Rows within kBandGapRows join the band: with 8, a change at row 18 joins one at row 10,
    // while one at row 19 starts a new band.
    if (lastChangedRow >= 0 && y - lastChangedRow <= kBandGapRows) {
      band = {std::min(band.left, left), band.top, std::max(band.right, right), y + 1};
    } else {
      if (lastChangedRow >= 0) bands.push_back(band);
      band = {left, y, right, y + 1};
    }
    lastChangedRow = y;
  }
  if (lastChangedRow >= 0) bands.push_back(band);
  return bands;
}

}  // namespace plat
