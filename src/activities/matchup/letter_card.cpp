/*
 * Draws a letter card's text, putting each of the three characters in its own third of the card. A
 * '_' becomes a filled bar, and a letter is centred in its third; both sit on one shared baseline.
 * The constructor works out that baseline once from the bounds of the whole text. trDraw then sets
 * the canvas's font, colours and fill, draws, and puts back the font, fill, frame and fill colour
 * it found.
 */
#include "activities/matchup/letter_card.h"

#include "engine/game_window.h"
#include "gfx/mem_canvas.h"
#include "gfx/nfnt_font.h"
#include "trinket/trinket_window.h"

namespace {

constexpr int kSlots = 3;
constexpr int kMargin = 4;    // inside the card's edge
constexpr int kBarInset = 3;  // each side of a gap's slot: neighbouring bars stay apart

}  // namespace

LetterCard::LetterCard(const char* text, const OMRect& card, int font, OMColor ink, int z)
    : Text(text, card.left, card.top, font, ink, z), card_(card), font_(font), ink_(ink) {
  // The text sits as high on the card as the same text written whole would, centred.
  if (const OMNFNTFont* f = gameFont(font)) {
    const OMRect r = f->getRect(this->text().c_str());
    // With a card at top 100 and 80 high, and text 20 high whose top is -15 from its baseline, the
    // baseline is 100 + 30 + 15 = 145.
    baseline_ = card.top + (card.height() - r.height()) / 2 - r.top;
  }
  setBox(card);
  trMakeAllDirty();
}

OMRect LetterCard::slot(int i) const {
  // The width is divided as an integer: a card 80 wide gives (80 - 8) / 3 = 24, so slot 0 spans
  // left + 4 to left + 28.
  const int width = (card_.width() - 2 * kMargin) / kSlots;
  const int left = card_.left + kMargin + i * width;
  return OMRect(left, card_.top, left + width, card_.bottom);
}

OMRect LetterCard::gapBar(int i) const {
  const OMRect s = slot(i);
  // The bar covers kGapWeight rows, ending on the baseline row, and stops 3 pixels short of each
  // slot edge, which leaves 6 pixels between neighbouring bars.
  return OMRect(s.left + kBarInset, baseline_ - kGapWeight + 1, s.right - kBarInset, baseline_ + 1);
}

void LetterCard::trDraw() {
  OMMemCanvas* canvas = window()->twCanvas();
  const OMNFNTFont* f = gameFont(font_);
  if (!canvas || !f) return;
  const OMFont* font = canvas->font;
  const int fill = canvas->fill, frame = canvas->frame;
  const OMColor fillColor = canvas->fillColor;
  canvas->font = f;
  canvas->textColor = ink_;
  canvas->fillColor = ink_;
  canvas->fill = 1;
  canvas->frame = 0;
  const std::string& t = text();
  // Drawing stops after three characters or at the end of the text, whichever comes first.
  for (int i = 0; i < kSlots && i < static_cast<int>(t.size()); ++i) {
    if (t[static_cast<std::size_t>(i)] == '_') {
      canvas->draw(gapBar(i));
      continue;
    }
    const char letter[2] = {t[static_cast<std::size_t>(i)], 0};
    const OMRect r = f->getRect(letter);
    const OMRect s = slot(i);
    // Subtracting r.left cancels the glyph's own side bearing, so the ink itself is centred in the
    // slot.
    canvas->draw(s.left + (s.width() - r.width()) / 2 - r.left, baseline_, letter);
  }
  canvas->font = font;
  canvas->fill = fill;
  canvas->frame = frame;
  canvas->fillColor = fillColor;
}
