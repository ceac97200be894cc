#pragma once

#include <string>

#include "gfx/color.h"

class PComponent;

// Which way a wipe's edge travels.
enum WipeDir { kWipeRightToLeft = 0, kWipeLeftToRight = 1 };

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
  // Who the window's user events go to now (null when nobody takes them).
  PComponent* eventTarget() const { return eventTarget_; }
  // Palette fades of 20 steps, two ticks each; the static colours stay. The argument is not used.
  void fadeToBlack(int);
  void fadeFromBlack(int);
  // A circle that closes to black on the scene, or opens on it from black, over the seconds given.
  void irisSceneOut(int seconds);
  void irisSceneIn(int seconds);
  // A vertical edge that sweeps the window, revealing the scene from black (out 0) or covering it
  // with black (out not 0).
  void wipe(WipeDir direction, int out, int seconds);

  const OMColor* palette() const { return palette_; }
  // Whether the background picture was found: without it the screen shows nothing to fade.
  bool hasPicture() const { return hasPicture_; }
  int paletteId() const { return paletteId_; }
  int backgroundId() const { return backgroundId_; }

 private:
  std::string file_;
  PComponent* eventTarget_ = nullptr;
  int paletteId_;
  int backgroundId_;
  bool hasPicture_ = false;
  OMColor palette_[256];
};
