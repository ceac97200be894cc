#pragma once

#include <string>

#include "gfx/color.h"
#include "trinket/trinket.h"

// "QText": a line of text that a script places, colours and rewrites; in one of the five game
// fonts, left-aligned at x or centred on it, its top at y.
class QText : public OMTrinket {
 public:
  QText(OMTrinketWindow* window, int x, int y, int colour, int fontSize, long style,
        const char* text, int centred);

  static OMScriptableObject* make();
  OMScriptableObject* copy() const override;
  void sobGetInfo(char* buffer) const override;
  void sobAssignProperties() override;
  void trDraw() override;

  void setCaption(const char* text);
  const std::string& caption() const { return text_; }

 private:
  void place();
  void scriptSetCaption(const void* text);
  void scriptGetCaption(const void* buffer);

  int x_, y_;
  int colour_;
  int fontSize_;
  long style_;
  std::string text_;
  int centred_;
};
