#pragma once

// Writing "NFNT" strike fonts: every glyph image side by side in one 1-bit strike, a location table
// and an offset/width table indexed by character code, stored big-endian.

#include <cstdint>
#include <map>
#include <vector>

namespace nfnt {

struct Glyph {
  int offset = 0;   // pixels from the pen to the image's left edge (may be negative)
  int advance = 0;  // pixels the pen moves on
  int width = 0;    // image width; 0 for a glyph that draws nothing
  // Image rows from the top of the line (ascent above the baseline), width pixels each, 1 = ink.
  std::vector<std::vector<std::uint8_t>> rows;
};

struct Font {
  int ascent = 0;
  int descent = 0;
  int leading = 0;
  int last = 0;  // highest table index in use; last - 1 is drawn for missing characters
  std::map<int, Glyph> glyphs;
};

// The resource bytes, big-endian; little-endian writes the header and location table swapped (as a
// record written on a little-endian machine would be).
std::vector<std::uint8_t> Encode(const Font& font, bool littleEndian = false);

}  // namespace nfnt
