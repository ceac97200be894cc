/*
 * Draws single lines of text as trinkets in the game window that take no clicks, using a shared
 * table of bitmap fonts loaded from "font.rsc". Each Text keeps its origin, font index, colour and
 * string. Its box comes from the font's extent of the string and moves with the origin. Changes go
 * through setText or offset, which invalidate the old area before the box changes. Fonts must be
 * loaded before texts are measured; without them the box is empty and the canvas's own font draws.
 */
#include "engine/text.h"

#include <algorithm>

#include "engine/game_window.h"
#include "gfx/mem_canvas.h"
#include "gfx/nfnt_font.h"
#include "res/get_source.h"
#include "res/istream.h"
#include "trinket/trinket_window.h"

namespace {

OMNFNTFont* fonts[Text::kFonts] = {};

std::string readText(short id, const char* file) {
  std::string text;
  OMIStream* source = getSource(id, "TEXT", file, 0);
  if (!source) return text;
  for (long n; (n = source->getData()) > 0;)
    text.append(reinterpret_cast<const char*>(source->data()), static_cast<std::size_t>(n));
  delete source;
  // Resources are padded to their alignment: the text ends at its first zero.
  text.resize(std::min(text.size(), text.find('\0')));
  return text;
}

}  // namespace

void Text::loadFonts() {
  for (int i = 0; i < kFonts; ++i) {
    // Any font from an earlier call is deleted first, so a second call replaces the set.
    delete fonts[i];
    OMIStream* source = getSource(500 + i, "NFNT", "font.rsc", 0);
    fonts[i] = new OMNFNTFont(source);
    delete source;
  }
}

void Text::deleteFonts() {
  for (OMNFNTFont*& f : fonts) {
    delete f;
    f = nullptr;
  }
}

const OMNFNTFont* Text::gameFont(int index) {
  // A negative index falls to font 0.
  return fonts[std::clamp(index, 0, kFonts - 1)];
}

Text::Text(const char* text, int x, int y, int font, OMColor colour, int z)
    : OMTrinket(theWindow, kClipRect),
      x_(x),
      y_(y),
      font_(font),
      colour_(colour),
      text_(text ? text : "") {
  trSetTouchy(0);
  trSetZ(z);
  boundsFromText();
}

Text::Text(const short id, const char* file, int x, int y, int font, OMColor colour)
    : OMTrinket(theWindow, kClipRect),
      x_(x),
      y_(y),
      font_(font),
      colour_(colour),
      text_(readText(id, file)) {
  // Neither the z order nor the box is set here; the box changes only when setText recomputes it
  // or offset moves it.
  trSetTouchy(0);
}

OMScriptableObject* Text::copy() const {
  // The copy measures its own box from the string, so a text read from a resource becomes a plain
  // measured one.
  return new Text(text_.c_str(), x_, y_, font_, colour_, trGetZ());
}

void Text::boundsFromText() {
  const OMNFNTFont* f = gameFont(font_);
  if (!f || text_.empty()) {
    setBox(OMRect::zero);
  } else {
    // The font's rectangle is relative to the text origin, so it is shifted by x_ and y_.
    const OMRect r = f->getRect(text_.c_str());
    setBox(OMRect(x_ + r.left, y_ + r.top, x_ + r.right, y_ + r.bottom));
  }
  trMakeAllDirty();
}

void Text::trDraw() {
  OMMemCanvas* canvas = window()->twCanvas();
  const OMFont* previous = canvas->font;
  // The canvas font is replaced only for this draw and restored afterwards, so other drawing on
  // the canvas keeps its font.
  if (const OMNFNTFont* f = gameFont(font_)) canvas->font = f;
  canvas->textColor = colour_;
  canvas->draw(x_, y_, text_.c_str());
  canvas->font = previous;
}

void Text::setText(const char* text) {
  // Invalidating before the change means the area that the old string covered is redrawn.
  trInvalidate();
  text_ = text ? text : "";
  boundsFromText();
}

void Text::centerInRect(OMRect r) {
  const OMRect b = box();
  // Example: rect left 0 and width 100, box left 10 and width 40: dx = 0 + 30 - 10 = 20, so the
  // box starts at 30; odd remainders are dropped.
  offset(r.left + (r.width() - b.width()) / 2 - b.left,
         r.top + (r.height() - b.height()) / 2 - b.top);
}

void Text::offset(int dx, int dy) {
  trInvalidate();
  x_ += dx;
  y_ += dy;
  const OMRect b = box();
  setBox(OMRect(b.left + dx, b.top + dy, b.right + dx, b.bottom + dy));
  trMakeAllDirty();
}
