#pragma once

#include "engine/text.h"
#include "gfx/color.h"
#include "gfx/rect.h"

// The writing on a letter card ("b__", "_u_"): each character in a third of the card, a letter in
// the card's font and a gap as a bar of the outlines' weight, so that two gaps side by side read as
// two and not as one thin line.
class LetterCard : public Text {
 public:
  LetterCard(const char* text, const OMRect& card, int font, OMColor ink, int z);
  void trDraw() override;

  static constexpr int kGapWeight = 3;  // as the art's dark outlines
  // Where gap or letter i of the card's three stands, and the bar drawn for a gap there.
  OMRect slot(int i) const;
  OMRect gapBar(int i) const;

 private:
  OMRect card_;
  int font_;
  OMColor ink_;
  int baseline_ = 0;
};
