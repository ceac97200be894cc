#pragma once

#include <string>

#include "gfx/color.h"
#include "trinket/trinket.h"

class OMNFNTFont;

// A line of text in one of the five game fonts, drawn by itself in the game's window.
class Text : public OMTrinket {
 public:
  static constexpr int kFonts = 5;

  Text(const char* text, int x, int y, int font, OMColor colour, int z);
  // The text of "TEXT" resource id of file; its bounds stay the trinket's defaults.
  Text(const short id, const char* file, int x, int y, int font, OMColor colour);

  OMScriptableObject* copy() const override;
  void trDraw() override;
  void setText(const char* text);
  void centerInRect(OMRect r);
  void offset(int dx, int dy);
  const std::string& text() const { return text_; }

  // The game fonts, "NFNT" 500 to 504 of "font.rsc"; an index of 5 or more is font 4.
  static void loadFonts();
  static void deleteFonts();
  static const OMNFNTFont* gameFont(int index);

 private:
  void boundsFromText();

  int x_, y_;
  int font_;
  OMColor colour_;
  std::string text_;
};
