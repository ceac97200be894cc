#pragma once

#include <string>

#include "gfx/color.h"

class PComponent;

// A screen's palette and background picture, and the game's one trinket window over them, centred
// on the screen. The window shows nothing until a sequence switches its copying to the screen on.
class Background {
 public:
  Background(PComponent* component, int backgroundId, int paletteId, const char* file,
             int width = 640, int height = 480, const char* paletteType = nullptr,
             const char* backgroundType = nullptr);
  ~Background();
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

  // The window's user events now go to this component's event().
  void resetEventLink(PComponent* component);
  const OMColor* palette() const { return palette_; }
  int paletteId() const { return paletteId_; }
  int backgroundId() const { return backgroundId_; }

 private:
  std::string file_;
  int paletteId_;
  int backgroundId_;
  OMColor palette_[256];
};
