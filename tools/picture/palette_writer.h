#pragma once

// Writes "QBGB" palettes: 256 records of red, green and blue as 16-bit little-endian values whose
// high byte is the 8-bit component.

#include <array>
#include <cstdint>
#include <vector>

namespace picture {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

using Palette = std::array<Rgb, 256>;

std::vector<std::uint8_t> WritePalette(const Palette& palette);

}  // namespace picture
