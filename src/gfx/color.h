#pragma once

#include <cstdint>

// A colour given either by red, green and blue or by a palette entry. Only the high byte of each
// component reaches an 8-bit target, so 0xFF00 and 0xFFFF draw alike.
struct OMColor {
  // Index values below 0: the components give the colour, or no colour at all. Other negative
  // indexes are invalid colours.
  static constexpr std::int32_t kRGB = -1;
  static constexpr std::int32_t kNone = -2;

  std::uint16_t red = 0;
  std::uint16_t green = 0;
  std::uint16_t blue = 0;
  std::int32_t index = kRGB;

  constexpr OMColor() = default;
  constexpr OMColor(std::uint16_t r, std::uint16_t g, std::uint16_t b, std::int32_t i = kRGB)
      : red(r), green(g), blue(b), index(i) {}

  constexpr bool isRGB() const { return index == kRGB; }
  // The entry `index` of the palette of the canvas the colour is drawn on.
  constexpr bool isPaletteEntry() const { return index >= 0; }
  // Painting a background in no colour leaves it as it is.
  constexpr bool isNone() const { return index == kNone; }
  constexpr bool isValid() const { return index >= kNone; }

  bool operator==(const OMColor&) const = default;
};
