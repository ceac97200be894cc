#pragma once

// A line of text in a strike font, laid out as the game draws it: the pen starts at x on the
// baseline y, each character's image lies at the pen plus its offset with its top `ascent` above
// the baseline, and the pen moves on by its advance. A character the font lacks takes the
// substitute glyph (table index last - 1), as the game's reader does.

#include <functional>
#include <string>

#include "font/nfnt_writer.h"

namespace nfnt {

// The text's box from the pen on the baseline, as the game measures it: from the first image's
// left edge to the last image's right edge, from ascent above the baseline to descent below.
struct TextBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};
TextBox MeasureText(const Font& font, const std::string& text);

// Calls ink(x, y) for every ink pixel of the text with its pen at (x, y) on the baseline.
void ForEachInk(const Font& font, const std::string& text, int x, int y,
                const std::function<void(int, int)>& ink);

// Where the pen goes for the text's box to sit in the middle of a rectangle, rounded as the
// game's Text rounds when it centres itself in one.
void CentrePen(const Font& font, const std::string& text, int left, int top, int width, int height,
               int* x, int* y);

}  // namespace nfnt
