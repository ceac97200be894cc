#pragma once

#include "font/nfnt_writer.h"

// A tiny font: 'A' a 3-pixel bar drawn 1 pixel right of the pen, space with no image, a two-pixel
// box as the missing-character glyph at 127 (last = 128).
inline nfnt::Font TinyFont() {
  nfnt::Font f;
  f.ascent = 3;
  f.descent = 1;
  f.leading = 1;
  f.last = 128;
  nfnt::Glyph a;
  a.offset = 1;
  a.advance = 5;
  a.width = 3;
  a.rows = {{1, 1, 1}, {1, 0, 1}, {1, 1, 1}, {0, 0, 0}};
  f.glyphs['A'] = a;
  nfnt::Glyph space;
  space.advance = 4;
  f.glyphs[' '] = space;
  nfnt::Glyph box;
  box.offset = -1;  // a negative offset becomes the font's kern
  box.advance = 2;
  box.width = 2;
  box.rows = {{1, 1}, {1, 1}, {0, 0}, {0, 0}};
  f.glyphs[127] = box;
  return f;
}
