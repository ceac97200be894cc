/*
 * Encodes a Font as NFNT bytes. A first pass over the glyphs finds the most negative offset, the
 * widest advance and the total strike width, which fix the layout. That layout is a 26-byte
 * header, then the strike, then the location table, then the offset/width table. A second pass
 * packs each glyph's ink into the strike left to right.
 */
#include "font/nfnt_writer.h"

#include <algorithm>

namespace nfnt {
namespace {

// The value is cut to 16 bits, so negatives are stored in two's complement: -3 becomes 0xFFFD.
void put16(std::vector<std::uint8_t>& out, std::size_t at, int value, bool little) {
  const auto v = static_cast<std::uint16_t>(value);
  out[at] = static_cast<std::uint8_t>(little ? v & 0xFF : v >> 8);
  out[at + 1] = static_cast<std::uint8_t>(little ? v >> 8 : v & 0xFF);
}

}  // namespace

std::vector<std::uint8_t> Encode(const Font& font, bool littleEndian) {
  // With last 255 the tables hold 258 entries, 0 to 257. The final entry is always written as
  // missing.
  const int count = font.last + 3;  // tables are indexed by the character code from 0
  const int height = font.ascent + font.descent;
  int kern = 0, maxWidth = 0, strikeWidth = 0;
  for (const auto& [code, g] : font.glyphs) {
    kern = std::min(kern, g.offset);
    maxWidth = std::max(maxWidth, g.advance);
    strikeWidth += g.width;
  }
  // Each strike row is rounded up to whole 16-bit words, at least one: 37 pixels need 3 words, or
  // 6 bytes.
  const int rowWords = std::max(1, (strikeWidth + 15) / 16);
  const std::size_t strikeBytes = static_cast<std::size_t>(height) * rowWords * 2;
  const std::size_t locationAt = 26 + strikeBytes;
  const std::size_t tableAt = locationAt + static_cast<std::size_t>(count) * 2;
  std::vector<std::uint8_t> out(tableAt + static_cast<std::size_t>(count) * 2, 0);

  // The strike, and each character's place in it.
  std::vector<int> location(static_cast<std::size_t>(count), 0);
  int column = 0;
  for (int c = 0; c < count; ++c) {
    location[c] = column;
    auto it = font.glyphs.find(c);
    // Missing characters and the final entry get 0xFFFF in both bytes, with no strike columns.
    if (it == font.glyphs.end() || c >= count - 1) {
      out[tableAt + c * 2] = 0xFF;
      out[tableAt + c * 2 + 1] = 0xFF;
      continue;
    }
    const Glyph& g = it->second;
    // Offsets are stored relative to the most negative one, so they are never below 0; both bytes
    // are clamped to 0 to 255.
    out[tableAt + c * 2] = static_cast<std::uint8_t>(std::clamp(g.offset - kern, 0, 255));
    out[tableAt + c * 2 + 1] = static_cast<std::uint8_t>(std::clamp(g.advance, 0, 255));
    for (int y = 0; y < height && y < static_cast<int>(g.rows.size()); ++y)
      for (int x = 0; x < g.width && x < static_cast<int>(g.rows[y].size()); ++x)
        if (g.rows[y][x]) {
          // Bits run from the most significant bit: strike column 10 sets mask 0x20 in byte 1 of
          // the row.
          const int bit = column + x;
          out[26 + static_cast<std::size_t>(y) * rowWords * 2 + bit / 8] |=
              static_cast<std::uint8_t>(0x80 >> (bit % 8));
        }
    column += g.width;
  }
  // The distance in 16-bit words from the header field at byte 16 to the offset/width table.
  const int wordsFromField16 = static_cast<int>((tableAt - 16) / 2);
  const int header[13] = {
      0x9000,      0,      font.last,        maxWidth,    kern,         -font.descent,
      strikeWidth, height, wordsFromField16, font.ascent, font.descent, font.leading,
      rowWords};
  // Only the header and the location table follow littleEndian. The strike and the offset/width
  // table are single bytes and are the same either way.
  for (int i = 0; i < 13; ++i) put16(out, static_cast<std::size_t>(i) * 2, header[i], littleEndian);
  for (int c = 0; c < count; ++c) put16(out, locationAt + c * 2, location[c], littleEndian);
  return out;
}

}  // namespace nfnt
