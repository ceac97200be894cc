/*
 * Draws a script-placed line of text in one of the game fonts. make reads seven script parameters
 * in order: x, y, colour, size, style, text and centred. The constructor checks the size and then
 * calls place, which measures the text with its font and sets the trinket's box from the result.
 * trDraw draws at that box, putting the font into the canvas only for the duration of the draw.
 * setCaption strips quotes and calls place again, so the box follows the new text.
 */
#include "signin/q_text.h"

#include <cstdio>
#include <cstdlib>

#include "app/diagnostics.h"
#include "engine/text.h"
#include "gfx/mem_canvas.h"
#include "gfx/nfnt_font.h"
#include "signin/script_values.h"
#include "trinket/animation.h"
#include "trinket/trinket_window.h"

namespace {

// The constructor keeps fontSize_ within 1..Text::kFonts, so the index passed here runs from 0 to
// kFonts - 1.
const OMNFNTFont* fontOfSize(int size) {
  return Text::gameFont(size - 1);
}

// Strips one pair of quotes that enclose the whole text, as WriteScriptText adds them: "\"Ann\""
// becomes Ann. A lone "\"" (size 1) is left as it is, and null becomes empty.
std::string unquoted(const char* text) {
  std::string s = text ? text : "";
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return s;
}

}  // namespace

QText::QText(OMTrinketWindow* window, int x, int y, int colour, int fontSize, long style,
             const char* text, int centred)
    : OMTrinket(window, kClipRect),
      x_(x),
      y_(y),
      colour_(colour),
      fontSize_(fontSize),
      style_(style),
      text_(unquoted(text)),
      centred_(centred) {
  if (fontSize_ < 1 || fontSize_ > Text::kFonts) {
    Warn("QText -- bad font size, must be 1 to 5");
    // A size out of range falls back to 1 instead of failing construction.
    fontSize_ = 1;
  }
  trSetTouchy(0);
  trSetMovable(0);
  // place reads every field, so it runs only after all of them are set.
  place();
}

OMScriptableObject* QText::make() {
  // Returns null before reading any parameter when there is no script window.
  if (!OMAnimation::scriptWindow) return nullptr;
  const int x = std::atoi(nextParameter());
  const int y = std::atoi(nextParameter());
  const int colour = std::atoi(nextParameter());
  const int size = std::atoi(nextParameter());
  const long style = std::atol(nextParameter());
  const std::string text = nextParameter();
  const int centred = std::atoi(nextParameter());
  return new QText(OMAnimation::scriptWindow, x, y, colour, size, style, text.c_str(), centred);
}

OMScriptableObject* QText::copy() const {
  auto* text = new QText(window(), x_, y_, colour_, fontSize_, style_, text_.c_str(), centred_);
  // The constructor adds no properties, so the copy needs its caption property added here.
  text->sobAssignProperties();
  return text;
}

void QText::sobGetInfo(char* buffer) const {
  std::snprintf(buffer, OMSDataProperty::kValueBufferSize, "%d %d %d %d %ld \"%s\" %d", x_, y_,
                colour_, fontSize_ - 4, style_, text_.c_str(), centred_);
}

void QText::sobAssignProperties() {
  const OMLinkToObj<QText> set(this, &QText::scriptSetCaption), get(this, &QText::scriptGetCaption);
  sobAddDataProperty("caption", &set, &get);
}

// Invalidates the old area before the box changes. With no font or empty text, the box shrinks to
// the point (x_, y_). Centred text starts half its width left of x_, so width 40 at x 100 gives a
// box from 80 to 120.
void QText::place() {
  trInvalidate();
  const OMNFNTFont* font = fontOfSize(fontSize_);
  if (!font || text_.empty()) {
    setBox(OMRect(x_, y_, x_, y_));
  } else {
    const OMRect r = font->getRect(text_.c_str());
    const int left = centred_ ? x_ - r.width() / 2 : x_;
    setBox(OMRect(left, y_, left + r.width(), y_ + r.height()));
  }
  trMakeAllDirty();
}

void QText::trDraw() {
  const OMNFNTFont* font = fontOfSize(fontSize_);
  if (!font || text_.empty()) return;
  OMMemCanvas* canvas = window()->twCanvas();
  // The canvas is the window's and shared with other drawing, so its font is put back after this
  // draw.
  const OMFont* previous = canvas->font;
  canvas->font = font;
  canvas->textColor = OMColor(0, 0, 0, colour_);
  const OMRect r = font->getRect(text_.c_str());
  // getRect is measured from the pen on the baseline: its top is above it.
  canvas->draw(box().left - r.left, box().top - r.top, text_.c_str());
  canvas->font = previous;
}

void QText::setCaption(const char* text) {
  // Script-supplied text arrives quoted; without unquoted the quotes would be drawn and measured.
  text_ = unquoted(text);
  place();
}

void QText::scriptSetCaption(const void* text) {
  setCaption(static_cast<const char*>(text));
}

void QText::scriptGetCaption(const void* buffer) {
  WriteScriptText(buffer, text_.c_str());
}
