/*
 * Prints a font resource's metrics and the advance, offset and width of each glyph from space to
 * tilde, as read by OMNFNTFont. Bytes it cannot load give a single line naming their size.
 */
#include "rsc/show_font.h"

#include "gfx/nfnt_font.h"

void ShowFont(const std::vector<std::uint8_t>& bytes, std::ostream& out) {
  const OMNFNTFont font(bytes.data(), bytes.size());
  if (!font.isLoaded()) {
    out << "empty font: the record does not fit its " << bytes.size() << " bytes\n";
    return;
  }
  out << "ascent=" << font.getAscent() << " descent=" << font.getDescent()
      << " leading=" << font.getLeading() << " size=" << font.getSize()
      << " first=" << font.firstChar() << " last=" << font.lastChar() << " kern=" << font.maxKern()
      << " strike=" << font.strikeWidth() << "x" << font.strikeHeight() << "\n";
  for (int c = ' '; c <= '~'; ++c) {
    const OMNFNTFont::Glyph g = font.glyph(static_cast<unsigned char>(c));
    out << "'" << static_cast<char>(c) << "' advance=" << g.advance << " dx=" << g.dx
        << " width=" << g.width << "\n";
  }
}
